# Removes the files that the last `cmake --install` of a build folder wrote, as its
# install_manifest.txt lists them, under DESTDIR when one is given, and nothing else.
# Usage: cmake -DMANIFEST=build/install_manifest.txt [-DDESTDIR=/stage] -P uninstall.cmake
# (DESTDIR also comes from the environment, as for the install).
if(NOT DEFINED DESTDIR)
  set(DESTDIR "$ENV{DESTDIR}")
endif()
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} does not exist (install first)")
endif()
file(STRINGS "${MANIFEST}" files)
foreach(installed IN LISTS files)
  set(file "${DESTDIR}${installed}")
  if(IS_SYMLINK "${file}" OR EXISTS "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
    if(IS_SYMLINK "${file}" OR EXISTS "${file}")
      message(FATAL_ERROR "Cannot remove ${file}")
    endif()
  else()
    message(STATUS "Already gone: ${file}")
  endif()
endforeach()
file(REMOVE "${MANIFEST}")

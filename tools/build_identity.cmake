# Writes OUTPUT, a header defining ZEK_BUILD_IDENTITY: PREFIX (the version, the compiler
# and its settings) and a digest of the headers listed in the file HEADERS (paths in
# SOURCE_DIR), which are what the program and its modules must agree on. The file is rewritten only when the
# identity changes, so that an unchanged build compiles nothing again.
file(STRINGS "${HEADERS}" headers)
set(contents "")
foreach(header IN LISTS headers)
  file(READ "${SOURCE_DIR}/${header}" text)
  string(APPEND contents "${header}\n${text}")
endforeach()
string(SHA256 digest "${contents}")
string(SUBSTRING "${digest}" 0 24 digest)
set(text "// Made at build time by tools/build_identity.cmake.\n#define ZEK_BUILD_IDENTITY \"${PREFIX} ${digest}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${text}")

# The brand kit of the static site: a second WebAssembly module (zek-kit.wasm with its
# zek-kit.js), which the page fetches only when the kit is asked for. It is the drawing core
# (site/CMakeLists.txt, which includes this file and whose libraries it links) with the
# kit's code, the fonts read by FreeType and cut for the PDF by HarfBuzz's subsetter, both
# built here from their Debian source packages, and the font files that the logo and the
# kit's texts are set in, built in as data.

# FreeType, with the modules that read OpenType fonts with CFF outlines (site/kit/ftmodule.h).
set(freetype ${ZEK_DEBIAN_SOURCES}/freetype)
set(freetype_sources)
foreach(file base/ftsystem base/ftinit base/ftdebug base/ftbase base/ftbbox base/ftbitmap base/ftglyph cff/cff
        psaux/psaux pshinter/pshinter psnames/psnames sfnt/sfnt gzip/ftgzip)
  list(APPEND freetype_sources ${freetype}/src/${file}.c)
endforeach()
add_library(site_freetype STATIC ${freetype_sources})
target_include_directories(site_freetype PUBLIC ${freetype}/include)
# Its inflation (of WOFF fonts) by the zlib built above.
target_link_libraries(site_freetype PRIVATE site_zlib)
target_compile_definitions(site_freetype PRIVATE FT2_BUILD_LIBRARY FT_CONFIG_OPTION_SYSTEM_ZLIB "FT_CONFIG_MODULES_H=\"${CMAKE_CURRENT_SOURCE_DIR}/kit/ftmodule.h\"")
target_compile_options(site_freetype PRIVATE -Wno-all -Wno-extra)

# HarfBuzz's subsetter and the parts of HarfBuzz it needs: the files that its source's
# harfbuzz-subset.cc gathers, each compiled on its own so that they are built side by side.
set(harfbuzz ${ZEK_DEBIAN_SOURCES}/harfbuzz/src)
file(STRINGS ${harfbuzz}/harfbuzz-subset.cc harfbuzz_lines REGEX "^#include \"")
set(harfbuzz_sources)
foreach(line IN LISTS harfbuzz_lines)
  string(REGEX REPLACE "^#include \"(.*)\"$" "${harfbuzz}/\\1" file "${line}")
  list(APPEND harfbuzz_sources ${file})
endforeach()
add_library(site_harfbuzz STATIC ${harfbuzz_sources})
target_include_directories(site_harfbuzz PUBLIC ${harfbuzz})
# One thread, no threads' locks.
target_compile_definitions(site_harfbuzz PRIVATE HB_NO_MT)
target_compile_options(site_harfbuzz PRIVATE -Wno-all -Wno-extra)

# The font files, from Debian's fonts-urw-base35: the logo's wording's and the kit's texts'.
set(ZEK_FONT_DIR /usr/share/fonts/opentype/urw-base35 CACHE PATH "Where fonts-urw-base35 puts its OpenType files")
set(kit_fonts Helvetica=NimbusSans-Regular HelveticaBold=NimbusSans-Bold)
set(kit_font_files)
foreach(pair IN LISTS kit_fonts)
  string(REGEX REPLACE "^[^=]*=" "" name "${pair}")
  list(APPEND kit_font_files ${ZEK_FONT_DIR}/${name}.otf)
endforeach()
string(REPLACE ";" "," kit_fonts_argument "${kit_fonts}")
add_custom_command(
  OUTPUT ${generated}/kit_font_files.cpp
  COMMAND ${CMAKE_COMMAND} -DFONTS=${kit_fonts_argument} -DFONT_DIR=${ZEK_FONT_DIR} -DOUT=${generated}/kit_font_files.cpp
          -P ${CMAKE_CURRENT_SOURCE_DIR}/kit/embed_fonts.cmake
  DEPENDS ${kit_font_files} ${CMAKE_CURRENT_SOURCE_DIR}/kit/embed_fonts.cmake
  COMMENT "Building the brand kit's font files in" VERBATIM)

# The core's sources with the kit's, and the program's own font code in place of the
# core's font data.
file(GLOB kit_sources CONFIGURE_DEPENDS ${ZEK_SOURCE_DIR}/kit/*.cpp)
add_executable(zek-kit ${sources} ${kit_sources} ${ZEK_SOURCE_DIR}/fonts/glyph_outlines.cpp
               ${ZEK_SOURCE_DIR}/fonts/pdf_font.cpp ${ZEK_SOURCE_DIR}/fonts/font_subset.cpp
               ${generated}/page_catalogues.cpp ${ZEK_SITE_PROFILE} ${generated}/kit_font_files.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/kit/kit_fonts.cpp ${CMAKE_CURRENT_SOURCE_DIR}/kit/no_built_subsets.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/site_files.cpp ${CMAKE_CURRENT_SOURCE_DIR}/linked_modules.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/core_entry.cpp)
target_include_directories(zek-kit PRIVATE ${ZEK_SOURCE_DIR} ${generated})
target_compile_definitions(zek-kit PRIVATE ZEK_VERSION="${PROJECT_VERSION}")
target_link_libraries(zek-kit PRIVATE site_libzip site_cairo site_lcms2 site_harfbuzz site_freetype site_zlib)
set_target_properties(zek-kit PROPERTIES OUTPUT_NAME zek-kit-glue SUFFIX .js)
# Linked as the core is, under a name of its own.
get_target_property(core_link_options zek-core LINK_OPTIONS)
list(TRANSFORM core_link_options REPLACE "ZekCoreGlue" "ZekKitGlue")
target_link_options(zek-kit PRIVATE ${core_link_options})

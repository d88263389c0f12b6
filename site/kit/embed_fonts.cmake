# Writes the kit module's font files as a C++ source of their bytes (site/kit/kit_fonts.h):
#   cmake -DFONTS=Helvetica=NimbusSans-Regular,... -DFONT_DIR=/usr/share/fonts/opentype/urw-base35
#         -DOUT=file.cpp -P this
# Each font is named by its value of Font and the PostScript name of its file (FONT_DIR/NAME.otf).
string(REPLACE "," ";" FONTS "${FONTS}")
set(arrays "")
set(entries "")
set(index 0)
foreach(pair IN LISTS FONTS)
  string(REGEX REPLACE "=.*" "" font "${pair}")
  string(REGEX REPLACE "^[^=]*=" "" name "${pair}")
  file(READ ${FONT_DIR}/${name}.otf hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND arrays "constexpr char kFont${index}[] = {${bytes}};\n")
  string(APPEND entries "    {Font::${font}, \"${name}\", {kFont${index}, sizeof kFont${index}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUT}.new
  "// Made at build time from the font files of fonts-urw-base35.\n"
  "#include \"site/kit/kit_fonts.h\"\n\n"
  "namespace zek {\n\nnamespace {\n${arrays}\n"
  "}  // namespace\n\nconst KitFont KitFonts[] = {\n${entries}};\n"
  "const std::size_t KitFontCount = ${index};\n\n}  // namespace zek\n")
file(RENAME ${OUT}.new ${OUT})

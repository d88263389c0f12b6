# Turns a compiled gettext catalogue (MO) into a C++ source that holds its bytes, so that
# the program needs no catalogue file when it runs: cmake -DMO=nb.mo -DOUT=file.cpp -P this.
file(READ ${MO} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(WRITE ${OUT}.new
  "// Made at build time from ${MO}.\n"
  "#include \"base/text_catalogue.h\"\n\n"
  "namespace zek {\n\nnamespace {\nconstexpr char kBokmal[] = {${bytes}};\n}  // namespace\n\n"
  "std::string_view BokmalCatalogue() { return {kBokmal, sizeof kBokmal}; }\n\n}  // namespace zek\n")
file(RENAME ${OUT}.new ${OUT})

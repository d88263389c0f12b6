# Turns the page's files (its HTML, style sheet and script under web/) into a C++ source
# that holds their bytes, so that the program serves them without reading a file when it
# runs, and a browser developer edits them as the files they are:
#   cmake -DFILES="a.css;b.js" -DOUT=file.cpp -P this
# Each file is found by its name (without its folder) through WebFile().
set(arrays "")
set(entries "")
set(index 0)
foreach(path IN LISTS FILES)
  get_filename_component(name ${path} NAME)
  file(READ ${path} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND arrays "constexpr char kFile${index}[] = {${bytes}};\n")
  string(APPEND entries "    {\"${name}\", {kFile${index}, sizeof kFile${index}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUT}.new
  "// Made at build time from the files of web/.\n"
  "#include \"serve/web_files.h\"\n\n"
  "#include <utility>\n\n"
  "namespace zek {\n\nnamespace {\n${arrays}\n"
  "constexpr std::pair<std::string_view, std::string_view> kFiles[] = {\n${entries}};\n"
  "}  // namespace\n\n"
  "std::string_view WebFile(std::string_view name) {\n"
  "  for (const auto& [fileName, bytes] : kFiles)\n"
  "    if (fileName == name) return bytes;\n"
  "  return {};\n}\n\n}  // namespace zek\n")
file(RENAME ${OUT}.new ${OUT})

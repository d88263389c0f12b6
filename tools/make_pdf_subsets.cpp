// Build-time tool: writes, as a C++ source, the PDF subsets of the fonts that each
// language's wording is set in, for the letters it sets (fonts/built_subsets.h), made by
// the program's own subsetting (fonts/font_subset.h), so that the logo's PDF needs no
// HarfBuzz when it runs. A font that cannot be read or cut is left out (the program then
// cuts it when it runs).
//   make-pdf-subsets OUTPUT.cpp
#include <cstdio>
#include <map>
#include <string>

#include "base/failure.h"
#include "drawing/destination.h"
#include "fonts/font_files.h"
#include "fonts/font_subset.h"
#include "logo/composition.h"
#include "logo/option_rules.h"
#include "tools/wording_letters.h"

namespace {

using namespace zek;
using zek::tools::Bytes;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-pdf-subsets OUTPUT.cpp\n");
    return 2;
  }
  std::string data, table;
  int count = 0;
  for (const auto& [font, used] : tools::WordingLetters()) {
    try {
      const PdfFontSubset subset = MakePdfSubset(font, FontPostScriptName(font), used);
      std::string letters;
      for (const bool u : used) letters += u ? '1' : '0';
      const std::string name = "kSubset" + std::to_string(count++);
      data += "const char " + name + "[] = " + Bytes(subset.deflatedCff) + ";\n";
      table += "    {static_cast<Font>(" + std::to_string(static_cast<int>(font)) + "), \"" + letters + "\", \"" +
               subset.name + "\", " + name + ", " + std::to_string(subset.deflatedCff.size()) + "},\n";
    } catch (const FatalError& e) {
      std::fprintf(stderr, "make-pdf-subsets: %s; the program will cut it when it runs\n", e.what());
    }
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::fprintf(stderr, "make-pdf-subsets: cannot write %s\n", argv[1]);
    return 1;
  }
  std::fprintf(out,
               "// Made by tools/make_pdf_subsets.cpp: the PDF subsets of the logo's wordings.\n"
               "#include \"fonts/built_subsets.h\"\n\nnamespace zek {\n\nnamespace {\n\n%s\n}  // namespace\n\n"
               "const BuiltSubset BuiltSubsets[] = {\n%s    {Font::HelveticaBold, \"\", \"\", \"\", 0}};\n"
               "const std::size_t BuiltSubsetCount = %d;\n\n}  // namespace zek\n",
               data.c_str(), table.c_str(), count);
  return std::fclose(out) == 0 ? 0 : 1;
}

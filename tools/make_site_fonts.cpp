// Writes the font data of the static site's drawing core as a C++ source, made at build
// time by the program's own font code so that the browser needs neither FreeType nor the
// font files: for each font that the logo's wording is set in, its glyphs' advances and its
// PDF numbers for every Latin-1 character, the outlines of the letters of the two wordings,
// and its PDF subset for the letters of each language's wording. Every number is written exactly (as a hexadecimal
// floating-point literal), so that the browser's files are the program's byte for byte.
//   make-site-fonts OUTPUT.cpp
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/failure.h"
#include "drawing/destination.h"
#include "fonts/font_face.h"
#include "fonts/glyph_outlines.h"
#include "fonts/pdf_font.h"
#include "logo/composition.h"
#include "logo/option_rules.h"
#include "tools/wording_letters.h"

namespace {

using namespace zek;
using zek::tools::Bytes;

std::string Exact(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-site-fonts OUTPUT.cpp\n");
    return 2;
  }
  try {
    // The letters of each language's wording, as the logo draws them.
    const std::vector<std::pair<Font, std::array<bool, 256>>> subsets = tools::WordingLetters();
    std::set<Font> fonts;
    for (const auto& subset : subsets) fonts.insert(subset.first);
    std::string out =
        "// Made at build time by make-site-fonts from the fonts that the program reads: the\n"
        "// static site's font data (site/font_data.h).\n"
        "#include \"site/font_data.h\"\n\nnamespace zek {\n\nnamespace {\n\n";
    std::string table = "}  // namespace\n\nconst SiteFont SiteFonts[] = {\n";
    int index = 0;
    for (const Font font : fonts) {
      const FontGlyphs& glyphs = GlyphsOf(font);
      const PdfFont& pdf = PdfFontOf(font);
      const std::string name = "kFont" + std::to_string(index++);
      std::string kinds, values, glyphTable;
      size_t first = 0, firstValue = 0;
      // The outlines of the letters that the logo sets in the font, the only ones that the
      // core draws (the kit's texts are its own module's); the others keep their advance.
      std::array<bool, 256> drawn{};
      for (const auto& [subsetFont, used] : subsets)
        if (subsetFont == font)
          for (int code = 0; code < 256; ++code) drawn[code] = drawn[code] || used[code];
      for (int code = 0; code < 256; ++code) {
        const FontGlyphs::Glyph& full = glyphs.glyphs[code];
        const FontGlyphs::Glyph glyph = drawn[code] ? full : FontGlyphs::Glyph{{}, full.advance};
        glyphTable += "{" + std::to_string(first) + "," + std::to_string(glyph.outline.size()) + "," +
                      std::to_string(firstValue) + "," + Exact(glyph.advance) + "," + Exact(pdf.widths[code]) + "},\n";
        for (const OutlineElement& e : glyph.outline) {
          kinds += static_cast<char>('0' + e.kind);
          const int points = e.kind == OutlineElement::Curve ? 3 : e.kind == OutlineElement::Close ? 0 : 1;
          for (int i = 0; i < 2 * points; ++i) {
            if (static_cast<double>(static_cast<float>(e.xy[i])) != e.xy[i])
              throw FatalError("a coordinate of " + std::string(FontName(font)) + " is not a float's");
            values += Exact(e.xy[i]) + "f,";
            if (++firstValue % 8 == 0) values += "\n";
          }
        }
        first += glyph.outline.size();
      }
      out += "// " + std::string(FontName(font)) + "\nconst char " + name + "Kinds[] = \"" + kinds + "\";\n" +
             "const float " + name + "Values[] = {\n" + values + "0};\n";
      out += "const SiteGlyph " + name + "Glyphs[256] = {\n" + glyphTable + "};\n";
      std::string subsetTable;
      int count = 0;
      for (const auto& [subsetFont, used] : subsets) {
        if (subsetFont != font) continue;
        const std::shared_ptr<const PdfFontSubset> subset = PdfSubsetOf(pdf, used);
        std::string letters;
        for (int code = 0; code < 256; ++code) letters += used[code] ? '1' : '0';
        const std::string cff = name + "Subset" + std::to_string(count++) + "Cff";
        out += "const char " + cff + "[] = " + Bytes(subset->deflatedCff) + ";\n";
        subsetTable += "{\"" + letters + "\", \"" + subset->name + "\", {" + cff + ", " +
                       std::to_string(subset->deflatedCff.size()) + "}},\n";
      }
      out += "const SiteSubset " + name + "Subsets[] = {\n" + subsetTable + "};\n\n";
      table += "{static_cast<Font>(" + std::to_string(static_cast<int>(font)) + "), \"" + pdf.name + "\", " +
               Exact(glyphs.unitsPerEm) + ", {" + Exact(pdf.bbox[0]) + "," + Exact(pdf.bbox[1]) + "," +
               Exact(pdf.bbox[2]) + "," + Exact(pdf.bbox[3]) + "}, " + Exact(pdf.ascent) + "," + Exact(pdf.descent) +
               "," + Exact(pdf.capHeight) + "," + Exact(pdf.italicAngle) + "," + Exact(pdf.stemV) + ", " +
               std::to_string(pdf.flags) + ", " + name + "Kinds, " + name + "Values, " + name + "Glyphs, " + name + "Subsets, " +
               std::to_string(count) + "},\n";
    }
    out += table + "};\nconst size_t SiteFontCount = " + std::to_string(fonts.size()) + ";\n\n}  // namespace zek\n";
    std::ofstream file(argv[1], std::ios::binary);
    file << out;
    if (!file.flush()) {
      std::fprintf(stderr, "make-site-fonts: cannot write %s\n", argv[1]);
      return 1;
    }
  } catch (const FatalError& e) {
    std::fprintf(stderr, "make-site-fonts: %s\n", e.what());
    return 1;
  }
  return 0;
}

#include "fonts/font_subset.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/failure.h"
#include "fonts/font_files.h"

namespace zek::test {
namespace {

struct FreeType {
  FT_Library library = nullptr;
  FreeType() { EXPECT_EQ(FT_Init_FreeType(&library), 0); }
  ~FreeType() { FT_Done_FreeType(library); }
};

using Face = std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)>;

Face Open(const FreeType& freeType, const std::string& bytes) {
  FT_Face face = nullptr;
  EXPECT_EQ(FT_New_Memory_Face(freeType.library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                               static_cast<FT_Long>(bytes.size()), 0, &face),
            0);
  return Face(face, FT_Done_Face);
}

// The glyph's outline in font units, unhinted: its points, their kinds and the contours'
// ends, and its advance.
struct Outline {
  std::vector<long> points;
  std::vector<int> tags, ends;
  long advance = 0;
  bool operator==(const Outline&) const = default;
};

Outline OutlineOf(FT_Face face, FT_UInt glyph) {
  Outline o;
  EXPECT_EQ(FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0);
  const FT_Outline& outline = face->glyph->outline;
  for (int i = 0; i < outline.n_points; ++i) {
    o.points.push_back(outline.points[i].x);
    o.points.push_back(outline.points[i].y);
    o.tags.push_back(outline.tags[i] & 3);
  }
  for (int i = 0; i < outline.n_contours; ++i) o.ends.push_back(outline.contours[i]);
  o.advance = face->glyph->metrics.horiAdvance;
  return o;
}

std::string GlyphName(FT_Face face, FT_UInt glyph) {
  char name[64] = {};
  EXPECT_EQ(FT_Get_Glyph_Name(face, glyph, name, sizeof name), 0);
  return name;
}

std::uint32_t Big32(const std::string& b, size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

void PutBig32(std::string& b, size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

// The same font with its tables' data laid out in the reverse order of its directory.
std::string TablesReversed(const std::string& font) {
  const size_t tables = static_cast<unsigned char>(font[4]) << 8 | static_cast<unsigned char>(font[5]);
  std::string out = font.substr(0, 12 + 16 * tables);
  for (size_t i = tables; i-- > 0;) {
    const size_t entry = 12 + 16 * i;
    while (out.size() % 4) out += '\0';
    const std::uint32_t offset = Big32(font, entry + 8), length = Big32(font, entry + 12);
    PutBig32(out, entry + 8, static_cast<std::uint32_t>(out.size()));
    out.append(font, offset, length);
  }
  return out;
}

// The subset holds .notdef and the glyphs of the characters asked for, nothing more, each
// under its name and with the whole font's outline and advance: what the PDF sets with its
// WinAnsiEncoding draws as the font would, whatever the font's layout.
TEST(FontSubset, KeepsTheGlyphsOfTheCharactersUnderTheirNames) {
  const std::string& file = FontFileBytes(Font::HelveticaBold);
  std::array<bool, 256> everything{};
  for (int c = 32; c < 256; ++c) everything[c] = c < 127 || c >= 160;
  struct Case {
    const char* what;
    std::string font;
    std::string characters;
  };
  std::vector<Case> cases = {
      {"a wording", file, "KORVALD UNIVERSITY OF FELLAND SCIENCES"},
      {"Latin-1 letters", file, "\xC5\xD8\xC6\xE5\xF8\xE6"},
      {"tables in another order", TablesReversed(file), "ZEK"},
  };
  FreeType freeType;
  const Face whole = Open(freeType, file);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::array<bool, 256> used{};
    std::vector<FT_UInt> glyphs;
    for (const char ch : c.characters) {
      const auto code = static_cast<unsigned char>(ch);
      if (!used[code]) glyphs.push_back(FT_Get_Char_Index(whole.get(), code));
      used[code] = true;
    }
    const std::string cff = SubsetCff(c.font, used, "NimbusSans-Bold");
    EXPECT_LT(cff.size(), file.size() / 4);
    const Face subset = Open(freeType, cff);
    ASSERT_TRUE(subset);
    EXPECT_EQ(subset->num_glyphs, static_cast<long>(glyphs.size()) + 1);
    EXPECT_EQ(GlyphName(subset.get(), 0), ".notdef");
    for (const FT_UInt glyph : glyphs) {
      const std::string name = GlyphName(whole.get(), glyph);
      const FT_UInt kept = FT_Get_Name_Index(subset.get(), name.c_str());
      ASSERT_NE(kept, 0u) << name;
      EXPECT_EQ(OutlineOf(subset.get(), kept), OutlineOf(whole.get(), glyph)) << name;
    }
  }
  // Every character of Latin-1 that the font has: still a fraction of the font.
  const std::string cff = SubsetCff(file, everything, "NimbusSans-Bold");
  EXPECT_LT(cff.size(), file.size());
}

TEST(FontSubset, WhatIsNoFontIsAFailureThatNamesTheFont) {
  std::array<bool, 256> used{};
  used['Z'] = true;
  for (const std::string& bytes : {std::string(), std::string("not a font at all, not a font at all")}) {
    try {
      (void)SubsetCff(bytes, used, "Broken-Font");
      ADD_FAILURE() << "cut: " << bytes;
    } catch (const FatalError& e) {
      EXPECT_NE(std::string(e.what()).find("the font Broken-Font cannot be cut"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace zek::test

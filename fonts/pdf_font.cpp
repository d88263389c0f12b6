#include "fonts/pdf_font.h"

#include <atomic>
#include <utility>
#include <cstdint>
#include <memory>
#include <mutex>

#include "base/failure.h"
#include "base/recent_values.h"
#include "fonts/built_subsets.h"
#include "fonts/font_faces.h"
#include "fonts/font_files.h"
#include "fonts/font_subset.h"
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

namespace zek {

namespace {

constexpr int kFonts = static_cast<int>(Font::CourierBoldOblique) + 1;

std::unique_ptr<PdfFont> ReadFont(Font font) {
  auto pdf = std::make_unique<PdfFont>();
  pdf->font = font;
  pdf->name = FontPostScriptName(font);
  const FacePtr owned = NewFace(font);
  const FT_Face face = owned.get();
  const double thousandths = 1000.0 / (face->units_per_EM > 0 ? face->units_per_EM : 1000);
  // The unhinted advances in the font's units, as the glyphs' outlines have them
  // (fonts/glyph_outlines.h), read from the font's metrics without its outlines.
  for (unsigned code = 0; code < 256; ++code) {
    FT_Fixed advance = 0;
    if (FT_Get_Advance(face, FT_Get_Char_Index(face, code), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING, &advance) != 0)
      advance = 0;
    pdf->widths[code] = static_cast<double>(advance) * thousandths;
  }
  pdf->bbox[0] = static_cast<double>(face->bbox.xMin) * thousandths;
  pdf->bbox[1] = static_cast<double>(face->bbox.yMin) * thousandths;
  pdf->bbox[2] = static_cast<double>(face->bbox.xMax) * thousandths;
  pdf->bbox[3] = static_cast<double>(face->bbox.yMax) * thousandths;
  pdf->ascent = static_cast<double>(face->ascender) * thousandths;
  pdf->descent = static_cast<double>(face->descender) * thousandths;
  pdf->capHeight = pdf->ascent;
  if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->sCapHeight > 0)
    pdf->capHeight = static_cast<double>(os2->sCapHeight) * thousandths;
  if (const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST)))
    pdf->italicAngle = static_cast<double>(post->italicAngle) / 65536;
  // Non-symbolic, and italic or fixed-pitch where the font is.
  pdf->flags = 32 | (pdf->italicAngle != 0 ? 64 : 0) | (FT_IS_FIXED_WIDTH(face) ? 1 : 0);
  if (face->style_flags & FT_STYLE_FLAG_BOLD) pdf->stemV = 140;
  return pdf;
}

struct Fonts {
  std::mutex lock;  // held while a font is read
  std::array<std::atomic<const PdfFont*>, kFonts> fonts{};
};

}  // namespace

const PdfFont& PdfFontOf(Font font) {
  const int index = static_cast<int>(font);
  if (index < 0 || index >= kFonts) throw FatalError("no such font");
  static Fonts fonts;
  if (const PdfFont* known = fonts.fonts[index].load(std::memory_order_acquire)) return *known;
  const std::lock_guard<std::mutex> held(fonts.lock);
  if (const PdfFont* known = fonts.fonts[index].load(std::memory_order_relaxed)) return *known;
  // Kept for the rest of the run, as the fonts' bytes are.
  const PdfFont* read = ReadFont(font).release();
  fonts.fonts[index].store(read, std::memory_order_release);
  return *read;
}

namespace {

// The font cut down to the glyphs of the characters `used`, as PdfSubsetOf gives it: the
// one made when the program was built for the same font and characters, else one made now.
std::shared_ptr<const PdfFontSubset> Subset(const PdfFont& font, const std::array<bool, 256>& used) {
  for (std::size_t i = 0; i < BuiltSubsetCount; ++i) {
    const BuiltSubset& built = BuiltSubsets[i];
    if (built.font != font.font) continue;
    bool same = true;
    for (int code = 0; code < 256 && same; ++code) same = (built.letters[code] == '1') == used[code];
    if (same)
      return std::make_shared<const PdfFontSubset>(
          PdfFontSubset{built.name, std::string(built.deflatedCff, built.deflatedSize)});
  }
  return std::make_shared<const PdfFontSubset>(MakePdfSubset(font.font, font.name, used));
}

}  // namespace

std::shared_ptr<const PdfFontSubset> PdfSubsetOf(const PdfFont& font, const std::array<bool, 256>& used) {
  static RecentValues<std::pair<const PdfFont*, std::array<bool, 256>>, PdfFontSubset, 8> subsets;
  return subsets.Get(std::make_pair(&font, used), [&font, &used] { return Subset(font, used); });
}

}  // namespace zek

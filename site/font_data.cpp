// The fonts of the static site: what fonts/font_files.cpp, glyph_outlines.cpp and
// pdf_font.cpp give the program from FreeType and the font files, given here from the data
// that the program made of them at build time (site/font_data.h). The browser has the
// fonts of the logo's wording, the outlines of the letters of its two wordings (all that
// the core draws) and their PDF subsets; a file that needs another font or other letters
// in a PDF says so instead of being made.
#include "site/font_data.h"

#include <memory>
#include <string>
#include <string_view>

#include "base/failure.h"
#include "fonts/font_files.h"
#include "fonts/glyph_outlines.h"
#include "fonts/pdf_font.h"

namespace zek {

namespace {

const SiteFont& SiteFontOf(Font font) {
  for (size_t i = 0; i < SiteFontCount; ++i)
    if (SiteFonts[i].font == font) return SiteFonts[i];
  throw FatalError("the font " + std::string(FontName(font)) + " is not part of the web page");
}

std::unique_ptr<FontGlyphs> GlyphsFromData(const SiteFont& font) {
  auto glyphs = std::make_unique<FontGlyphs>();
  glyphs->unitsPerEm = font.unitsPerEm;
  for (int code = 0; code < 256; ++code) {
    const SiteGlyph& glyph = font.glyphs[code];
    glyphs->glyphs[code].advance = glyph.advance;
    unsigned value = glyph.firstValue;
    for (unsigned i = 0; i < glyph.count; ++i) {
      OutlineElement element;
      element.kind = static_cast<OutlineElement::Kind>(font.kinds[glyph.first + i] - '0');
      const int points = element.kind == OutlineElement::Curve ? 3 : element.kind == OutlineElement::Close ? 0 : 1;
      for (int k = 0; k < 2 * points; ++k) element.xy[k] = font.values[value++];
      glyphs->glyphs[code].outline.push_back(element);
    }
  }
  return glyphs;
}

std::unique_ptr<PdfFont> PdfFontFromData(const SiteFont& font) {
  auto pdf = std::make_unique<PdfFont>();
  pdf->font = font.font;
  pdf->name = font.name;
  for (int code = 0; code < 256; ++code) pdf->widths[code] = font.glyphs[code].width;
  for (int i = 0; i < 4; ++i) pdf->bbox[i] = font.bbox[i];
  pdf->ascent = font.ascent;
  pdf->descent = font.descent;
  pdf->capHeight = font.capHeight;
  pdf->italicAngle = font.italicAngle;
  pdf->stemV = font.stemV;
  pdf->flags = font.flags;
  return pdf;
}

// Each font's made once, when first asked for; the page's core runs on one thread.
template <typename T, typename Make>
const T& Kept(Font font, const Make& make) {
  static std::unique_ptr<T> kept[static_cast<int>(Font::CourierBoldOblique) + 1];
  std::unique_ptr<T>& one = kept[static_cast<int>(font)];
  if (!one) one = make(SiteFontOf(font));
  return *one;
}

}  // namespace

const char* FontPostScriptName(Font font) { return SiteFontOf(font).name.data(); }

const std::string& FontFileBytes(Font font) {
  SiteFontOf(font);
  static const std::string none;
  return none;
}

const FontGlyphs& GlyphsOf(Font font) { return Kept<FontGlyphs>(font, GlyphsFromData); }

// Every glyph is data here, read whole.
const FontGlyphs& GlyphsFor(Font font, std::string_view) { return GlyphsOf(font); }

const PdfFont& PdfFontOf(Font font) { return Kept<PdfFont>(font, PdfFontFromData); }

std::shared_ptr<const PdfFontSubset> PdfSubsetOf(const PdfFont& font, const std::array<bool, 256>& used) {
  for (size_t i = 0; i < SiteFontCount; ++i) {
    const SiteFont& site = SiteFonts[i];
    if (site.font != font.font) continue;
    for (size_t s = 0; s < site.subsetCount; ++s) {
      const SiteSubset& subset = site.subsets[s];
      bool same = true;
      for (int code = 0; code < 256 && same; ++code) same = (subset.letters[code] == '1') == used[code];
      if (same) return std::make_shared<const PdfFontSubset>(
          PdfFontSubset{std::string(subset.name), std::string(subset.deflatedCff)});
    }
  }
  throw FatalError("the web page's PDF has the letters of the logo's wordings alone; make this file with zek-logo");
}

}  // namespace zek

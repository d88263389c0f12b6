#pragma once
#include <cstddef>
#include <string_view>

#include "drawing/destination.h"

namespace zek {

// The static site's fonts as data that the program made at build time
// (tools/make_site_fonts.cpp): for each font that the logo's wording is set in, what
// FreeType and the font's file give the program, and the PDF subsets of the wordings.

struct SiteGlyph {
  // Its outline's elements: their kinds (OutlineElement::Kind, one character each, '0'
  // for Move) from `first` on, and the points that each kind has (Move and Line one,
  // Curve three, Close none) in the font's coordinates from `firstValue` on.
  unsigned first, count, firstValue;
  double advance;         // in the font's units
  double width;           // the PDF's, in thousandths of the size
};

struct SiteSubset {
  std::string_view letters;  // 256 marks, "1" for each character that the subset holds
  std::string_view name;
  std::string_view deflatedCff;
};

struct SiteFont {
  Font font;
  std::string_view name;
  double unitsPerEm;
  double bbox[4];
  double ascent, descent, capHeight, italicAngle, stemV;
  int flags;
  const char* kinds;
  const float* values;  // every coordinate is a whole or half unit, so a float holds it exactly
  const SiteGlyph* glyphs;  // by Latin-1 code
  const SiteSubset* subsets;
  size_t subsetCount;
};

extern const SiteFont SiteFonts[];
extern const size_t SiteFontCount;

}  // namespace zek

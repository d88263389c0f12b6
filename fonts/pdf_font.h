#pragma once
#include <array>
#include <memory>
#include <string>

#include "drawing/destination.h"

namespace zek {

// All that the PDF writer (vector/pdf_file.cpp) asks of the fonts: the numbers of a font
// for its dictionary and descriptor, and the font cut down to the characters that a PDF
// sets. Nothing else of fonts/ reaches the PDF, so a build of the drawing core without
// FreeType and HarfBuzz (the browser's) can give these two functions from data that the
// native program made at build time, and write the same PDF: PdfFontOf's numbers are the
// same for every wording, and PdfSubsetOf's bytes depend on the font and the set of
// Latin-1 codes alone (the subset's tag is a hash of that set).

// A font's numbers, made once a run from its file and shared read-only by every PDF on
// any thread: the widths of the Latin-1 characters in thousandths of the size (the
// unhinted advances that the layout measures with) and its font descriptor's values.
struct PdfFont {
  Font font = Font::HelveticaBold;
  std::string name;  // its PostScript name, "NimbusSans-Bold"
  std::array<double, 256> widths{};
  double bbox[4] = {};
  double ascent = 0, descent = 0, capHeight = 0, italicAngle = 0, stemV = 80;
  int flags = 32;
};

// The font's, read when first asked for. A missing or unreadable font throws FatalError
// (and is tried again the next time).
const PdfFont& PdfFontOf(Font font);

// The font cut down to the glyphs of the Latin-1 characters of `used` (a mark for each
// code) and .notdef, each glyph keeping its name, for a PDF's FontFile3 stream of
// subtype Type1C set with WinAnsiEncoding: its name with the subset's tag ("ABCDEF+" and
// the font's name) and its bare CFF outlines, compressed. A few are kept, by font and
// characters, so that the same wording costs the cutting once; any thread may ask. A
// font that cannot be cut throws FatalError.
struct PdfFontSubset {
  std::string name;
  std::string deflatedCff;
};
std::shared_ptr<const PdfFontSubset> PdfSubsetOf(const PdfFont& font, const std::array<bool, 256>& used);

}  // namespace zek

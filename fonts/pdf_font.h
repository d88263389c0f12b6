#pragma once
#include <array>
#include <memory>
#include <string>

#include "drawing/destination.h"

namespace zek {

// What a PDF needs to embed a font and set text in it, made once a run from the font's
// file and shared read-only by every PDF on any thread: the font's CFF outlines, the
// glyph of each Latin-1 character, the widths of the characters in thousandths of the
// size, and the numbers of its font descriptor.
struct PdfFont {
  std::string name;  // its PostScript name, "NimbusSans-Bold"
  std::array<double, 256> widths{};
  std::array<unsigned, 256> glyphs{};  // by Latin-1 code, 0 where the font has none
  double bbox[4] = {};
  double ascent = 0, descent = 0, capHeight = 0, italicAngle = 0, stemV = 80;
  int flags = 32;
  std::string cff;
};

// The font's, read when first asked for. A missing or unreadable font, or one without CFF
// outlines, throws FatalError (and is tried again the next time).
const PdfFont& PdfFontOf(Font font);

// The font cut down to the glyphs of the Latin-1 characters of `used` (a mark for each
// code), for a PDF's FontFile3 stream: its name with the subset's tag ("ABCDEF+" and the
// font's name) and its CFF outlines compressed, every other glyph left empty. A few are
// kept, by font and characters, so that the same wording costs the cutting once; any
// thread may ask. A font whose outlines cannot be cut is embedded whole.
struct PdfFontSubset {
  std::string name;
  std::string deflatedCff;
};
std::shared_ptr<const PdfFontSubset> PdfSubsetOf(const PdfFont& font, const std::array<bool, 256>& used);

}  // namespace zek

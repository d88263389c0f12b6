#pragma once
#include <array>
#include <string>

#include "drawing/destination.h"
#include "fonts/pdf_font.h"

namespace zek {

// The bare CFF outlines (a FontFile3 of subtype Type1C) of the OpenType font in `file`
// (its file's bytes), cut down by HarfBuzz's subsetter to the glyphs of the Latin-1
// characters marked in `used` and .notdef: the glyphs renumbered, each keeping its
// name, so that a PDF's WinAnsiEncoding finds them; the subroutines that no kept glyph
// calls are gone. Any layout of the font's tables and of its CFF is read. A font that
// HarfBuzz cannot cut, or one without CFF outlines, throws FatalError naming `name`.
std::string SubsetCff(const std::string& file, const std::array<bool, 256>& used, const std::string& name);

// PdfSubsetOf's subset (fonts/pdf_font.h) of the font named `name` (its PostScript name),
// made now: the tag, a hash of the codes used, before the name, and the compressed CFF.
// Throws FatalError as SubsetCff does, and when the font cannot be read.
PdfFontSubset MakePdfSubset(Font font, const std::string& name, const std::array<bool, 256>& used);

}  // namespace zek

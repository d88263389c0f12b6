#pragma once
#include <array>
#include <string>

namespace zek {

// The bare CFF outlines (a FontFile3 of subtype Type1C) of the OpenType font in `file`
// (its file's bytes), cut down by HarfBuzz's subsetter to the glyphs of the Latin-1
// characters marked in `used` and .notdef: the glyphs renumbered, each keeping its
// name, so that a PDF's WinAnsiEncoding finds them; the subroutines that no kept glyph
// calls are gone. Any layout of the font's tables and of its CFF is read. A font that
// HarfBuzz cannot cut, or one without CFF outlines, throws FatalError naming `name`.
std::string SubsetCff(const std::string& file, const std::array<bool, 256>& used, const std::string& name);

}  // namespace zek

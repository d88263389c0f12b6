#pragma once
#include <string_view>
#include <vector>

#include "drawing/destination.h"
#include "drawing/outline.h"

namespace zek {

// The outlines of a font's glyphs for the characters of Latin-1, in the font's own units
// (y upwards, each glyph from its origin), each read from FreeType the first time a text
// needs it and never changed afterwards, so that any number of drawings on any threads
// read them without a lock and without a face of their own.
struct FontGlyphs {
  struct Glyph {
    std::vector<OutlineElement> outline;  // its contours, each a move, segments and a close
    double advance = 0;                   // unhinted, without kerning
  };
  double unitsPerEm = 1000;
  Glyph glyphs[256];  // by Latin-1 code; a character the font lacks has its .notdef glyph
};

// The font's glyphs, all of them read. A missing or unreadable font throws FatalError
// (and is tried again the next time).
const FontGlyphs& GlyphsOf(Font font);

// The same, with at least the glyphs of the characters of `text` (Latin-1 bytes) read, which
// is all that the text's drawing may then read of it: a file costs the glyphs it sets, not
// the font's 256. (A build whose glyphs are data, the browser's, gives GlyphsOf.)
const FontGlyphs& GlyphsFor(Font font, std::string_view text);

// Calls `element(kind, points, count)` for each element of the outlines of `text`'s
// glyphs (Latin-1 bytes), each glyph after the advance of the one before, the points
// mapped from font units by `map(x, y)` (x along the baseline from the text's start).
template <typename Map, typename Element>
void ForEachTextElement(const FontGlyphs& glyphs, std::string_view text, const Map& map, const Element& element) {
  double pen = 0;
  double xy[6];
  for (const char c : text) {
    const FontGlyphs::Glyph& glyph = glyphs.glyphs[static_cast<unsigned char>(c)];
    for (const OutlineElement& e : glyph.outline) {
      const int points = e.kind == OutlineElement::Curve ? 3 : e.kind == OutlineElement::Close ? 0 : 1;
      for (int p = 0; p < points; ++p) map(pen + e.xy[2 * p], e.xy[2 * p + 1], xy[2 * p], xy[2 * p + 1]);
      element(e.kind, xy, points);
    }
    pen += glyph.advance;
  }
}

}  // namespace zek

/*
 * Turns text into outline elements in the caller's coordinates, each glyph point scaled, turned
 * and shifted.
 */
#include "fonts/text_outline.h"

#include <cmath>
#include <numbers>

#include "fonts/glyph_outlines.h"

namespace zek {

std::vector<OutlineElement> TextOutline(std::string_view text, Font font, double size, double x, double y,
                                        double angle) {
  std::vector<OutlineElement> outline;
  // Returning before the glyphs are asked for means empty text needs no font and cannot throw for
  // a missing one.
  if (text.empty()) return outline;
  const FontGlyphs& glyphs = GlyphsFor(font, text);
  const double scale = size / glyphs.unitsPerEm;
  const double turn = angle * std::numbers::pi / 180;
  const double xx = scale * std::cos(turn), xy = scale * std::sin(turn);
  // At 90 degrees xx is about 0 and xy equals scale, so (fx, 0) lands at (x, y + fx * scale).
  const auto map = [&](double fx, double fy, double& px, double& py) {
    px = x + fx * xx - fy * xy;
    py = y + fx * xy + fy * xx;
  };
  ForEachTextElement(glyphs, text, map, [&outline](OutlineElement::Kind kind, const double* p, int points) {
    OutlineElement element{kind, {}};
    for (int i = 0; i < 2 * points; ++i) element.xy[i] = p[i];
    outline.push_back(element);
  });
  return outline;
}

}  // namespace zek

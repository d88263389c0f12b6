#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "drawing/destination.h"

namespace zek {

// One element of an outline: a move or a line to point 0, a Bézier curve through the
// control points 0 and 1 to point 2, or the close of the current part.
struct OutlineElement {
  enum Kind { Move, Line, Curve, Close } kind = Move;
  std::array<double, 6> xy{};  // x0 y0 x1 y1 x2 y2, as many as the kind uses
};

// What gives the outlines of the glyphs of `text` (Latin-1 bytes) in `font`, `size` units
// tall, the baseline starting at (x, y) and turned `angle` degrees counter-clockwise, in
// units of the caller's with y upwards, to be filled with the non-zero winding rule.
// fonts/text_outline.h has the files' own, which throws when the font is missing.
using TextOutlineFunction = std::vector<OutlineElement> (*)(std::string_view text, Font font, double size, double x,
                                                            double y, double angle);

}  // namespace zek

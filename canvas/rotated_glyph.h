#pragma once
#include "canvas/graphics_screen.h"

namespace zek {

// The distance and angle of the point (x, y) about the pivot (qx, qy), in pixel units and
// radians; the angle runs from +x towards +y (downwards on the screen) within 0 to 2 pi.
// When the point is the pivot, `distance` becomes 0 and `angle` keeps its value. The
// arcsine is taken through the arctangent with its argument kept below 1, so points on the
// pivot's row come out just off the axis: 0.0014237 on the right, 3.1401691 on the left.
void PolarOffset(float qx, float qy, float x, float y, float& distance, float& angle);

// Draws one character of the screen font enlarged for `size` points, centred on the
// screen anchor (x, y) in pixels and turned `rotation` degrees counter-clockwise as seen
// on the screen, each lit pixel of the glyph's top 8 x 15 pixels as a small dot of
// `colour`.
void RotatedGlyph(GraphicsScreen& screen, float size, char character, float x, float y, int colour, float rotation);

}  // namespace zek

/*
 * Finds each lit glyph pixel's distance and angle about the glyph's middle, adds the turn to the
 * angle, and scales the result back to screen positions.
 */
#include "canvas/rotated_glyph.h"

#include <cmath>

#include "canvas/screen_font.h"
#include "drawing/geometry.h"
#include "base/number_format.h"

namespace zek {

void PolarOffset(float qx, float qy, float x, float y, float& distance, float& angle) {
  distance = std::sqrt((qx - x) * (qx - x) + (qy - y) * (qy - y));
  if (distance == 0) return;
  float q = std::fabs(qx - x) / distance;
  // arcsin by way of arctan needs 1 - q^2 above 0.
  if (q == 1) q = 0.999999f;
  const float s = std::atan(q / std::sqrt(1 - q * q));
  const float dx = x - qx, dy = y - qy;
  // The arcsine covers only a quarter turn, so the signs of dx and dy choose the quadrant.
  if (dx >= 0) {
    angle = dy >= 0 ? Pi / 2 - s : 3 * Pi / 2 + s;
  } else {
    angle = dy >= 0 ? Pi / 2 + s : 3 * Pi / 2 - s;
  }
}

void RotatedGlyph(GraphicsScreen& screen, float size, char character, float x, float y, int colour, float rotation) {
  // Screen y grows downwards, so a counter-clockwise turn is a negative angle.
  const float turn = (0 - rotation) * Pi / 180;
  const float scale = size * 40.64f / 1080;
  const Glyph& glyph = ScreenFont[static_cast<unsigned char>(character)];
  float distance = 0, angle = 0;
  for (int cx = 0; cx <= 7; ++cx) {
    for (int cy = 0; cy <= 14; ++cy) {
      if ((glyph[cy] & (0x80 >> cx)) == 0) continue;
      // The pivot is the middle of columns 0 to 7 and rows 0 to 14; no column equals 3.5, so the
      // angle is set for every lit pixel.
      PolarOffset(3.5f, 7, static_cast<float>(cx), static_cast<float>(cy), distance, angle);
      const auto px = static_cast<float>(RoundHalfEven(std::cos(angle + turn) * distance * scale + x));
      const auto py = static_cast<float>(RoundHalfEven(std::sin(angle + turn) * distance * scale + y));
      screen.Circle(px, py, size * 0.015f, colour);
      screen.SetPixel(px, py, colour);
    }
  }
}

}  // namespace zek

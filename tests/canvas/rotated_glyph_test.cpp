#include "canvas/rotated_glyph.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>


namespace zek {
namespace {

struct OffsetCase {
  float x, y;
  float distance, angle;
};

TEST(PolarOffset, DistanceAndAngleAboutThePivot) {
  const OffsetCase cases[] = {
      {4, 10, 3.041381f, 1.405648f},
      {0, 0, 7.826238f, 4.248742f},
      // On the pivot's row the angle stays just off the axis.
      {4.5f, 7, 1, 0.0014237f},
      {2.5f, 7, 1, 3.1401691f},
      // Straight below and above.
      {3.5f, 9, 2, 1.5707963f},
      {3.5f, 5, 2, 4.712389f},
  };
  for (const OffsetCase& c : cases) {
    float distance = -1, angle = -1;
    PolarOffset(3.5f, 7, c.x, c.y, distance, angle);
    EXPECT_NEAR(distance, c.distance, 2e-6) << c.x << "," << c.y;
    EXPECT_NEAR(angle, c.angle, 3e-6) << c.x << "," << c.y;
  }
}

TEST(PolarOffset, PivotItselfKeepsThePreviousAngle) {
  float distance = -1, angle = 2.5f;
  PolarOffset(3, 7, 3, 7, distance, angle);
  EXPECT_EQ(distance, 0);
  EXPECT_EQ(angle, 2.5f);
}

using Pixels = std::set<std::pair<int, int>>;

// The lit pixels (x 0 to 7, y 0 to 14) of `ch` printed into the top-left text cell of a
// screen of its own, in colour 8 on black.
Pixels LitCellPixels(char ch) {
  GraphicsScreen cell;
  cell.DrawCell(1, 1, static_cast<unsigned char>(ch), 8, 0);
  Pixels lit;
  for (int x = 0; x <= 7; ++x)
    for (int y = 0; y <= 14; ++y)
      if (cell.At(x, y) != 0) lit.insert({x, y});
  return lit;
}

Pixels PixelsOfColour(const GraphicsScreen& screen, int colour, int fromX) {
  Pixels found;
  for (int y = 0; y < GraphicsScreen::Height; ++y)
    for (int x = fromX; x < GraphicsScreen::Width; ++x)
      if (screen.At(x, y) == colour) found.insert({x, y});
  return found;
}

// At the size that makes the scale 1 each lit font pixel lands at its own offset from the
// cell centre (3.5, 7), turned by the rotation; the dots are then single pixels.
TEST(RotatedGlyph, DrawsEachLitPixelAtItsTurnedOffset) {
  const float unitSize = 1080 / 40.64f;
  struct Turn {
    float rotation;
    float anchorX, anchorY;
    // The drawn pixel for a lit cell pixel at offset (dx, dy) from the cell centre.
    std::pair<float, float> (*offset)(float dx, float dy);
  };
  const Turn turns[] = {
      {0, 200.5f, 200, [](float dx, float dy) { return std::pair{dx, dy}; }},
      {90, 200, 200.5f, [](float dx, float dy) { return std::pair{dy, -dx}; }},
      {180, 200.5f, 200, [](float dx, float dy) { return std::pair{-dx, -dy}; }},
      {-90, 200, 200.5f, [](float dx, float dy) { return std::pair{-dy, dx}; }},
  };
  for (const Turn& turn : turns) {
    for (char ch : {'L', 'G', 'K', 'y'}) {
      GraphicsScreen screen;
      RotatedGlyph(screen, unitSize, ch, turn.anchorX, turn.anchorY, 12, turn.rotation);
      const Pixels lit = LitCellPixels(ch);
      ASSERT_FALSE(lit.empty());
      Pixels expected;
      for (const auto& [x, y] : lit) {
        const auto [ox, oy] = turn.offset(x - 3.5f, y - 7.0f);
        expected.insert({static_cast<int>(ox + turn.anchorX), static_cast<int>(oy + turn.anchorY)});
      }
      EXPECT_EQ(PixelsOfColour(screen, 12, 0), expected) << ch << " " << turn.rotation;
    }
  }
}

// At twice that size the scale is 2 and every dot is a circle of radius 1 around its
// centre pixel.
TEST(RotatedGlyph, LargerSizesSpreadTheDotsAndDrawCircles) {
  GraphicsScreen screen;
  const float size = 2 * 1080 / 40.64f;
  RotatedGlyph(screen, size, 'I', 300, 300, 14, 0);
  const Pixels lit = LitCellPixels('I');
  const Pixels drawn = PixelsOfColour(screen, 14, 0);
  for (const auto& [x, y] : lit) {
    const int cx = static_cast<int>(300 + 2 * (x - 3.5f)), cy = 300 + 2 * (y - 7);
    EXPECT_TRUE(drawn.count({cx, cy})) << x << "," << y;
    EXPECT_TRUE(drawn.count({cx + 1, cy}) && drawn.count({cx, cy - 1})) << x << "," << y;
  }
}

}  // namespace
}  // namespace zek

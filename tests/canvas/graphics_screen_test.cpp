#include "canvas/graphics_screen.h"

#include <gtest/gtest.h>

#include <limits>

namespace zek {
namespace {

int CountColour(const GraphicsScreen& s, int colour) {
  int n = 0;
  for (int y = 0; y < GraphicsScreen::Height; ++y)
    for (int x = 0; x < GraphicsScreen::Width; ++x) n += s.At(x, y) == colour;
  return n;
}

TEST(GraphicsScreen, LinesIncludeBothEndsAndRoundHalvesToEven) {
  GraphicsScreen s;
  s.Line(10, 10, 20, 15, 4);
  EXPECT_EQ(s.At(10, 10), 4);
  EXPECT_EQ(s.At(20, 15), 4);
  EXPECT_EQ(CountColour(s, 4), 11);  // one pixel per column of the longer axis
  s.Line(2.5f, 3.5f, 2.5f, 3.5f, 9);  // rounds to (2, 4)
  EXPECT_EQ(s.At(2, 4), 9);
  s.Line(-1000, 5, 2000, 5, 7);  // clipped, whole width
  EXPECT_EQ(s.At(0, 5), 7);
  EXPECT_EQ(s.At(639, 5), 7);
}

// Shapes whose ends or centre lie thousands of pixels off the screen still show their
// visible part whole, and no coordinate (infinite, not a number) makes drawing fail.
TEST(GraphicsScreen, ShapesReachingFarOffTheScreenShowTheirVisiblePartWhole) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  GraphicsScreen across;
  across.Line(-3000, 240, 3000, 240, 7);
  across.Line(100, -1e7f, 100, 1e7f, 9);
  across.Line(0, 0, 639e5f, 479e5f, 12);  // from the corner out past the opposite one
  for (int x = 0; x < 640; ++x) ASSERT_NE(across.At(x, 240), 0) << x;
  for (int y = 0; y < 480; ++y) ASSERT_NE(across.At(100, y), 0) << y;
  EXPECT_EQ(across.At(639, 240), 7);
  EXPECT_EQ(across.At(639, 479), 12);
  EXPECT_GE(CountColour(across, 12), 600);

  // The ring of a circle with its centre 3000 pixels off to the left crosses the middle.
  GraphicsScreen ring;
  ring.Circle(-3000, 240, 3320, 4);
  EXPECT_EQ(ring.At(320, 240), 4);
  EXPECT_EQ(CountColour(ring, 4), 480);  // one pixel in every row, as the ring is steep there

  GraphicsScreen wild;
  for (float v : {inf, -inf, nan, 3e38f}) {
    wild.Line(v, 10, 20, 30, 1);
    wild.Line(10, 10, 20, v, 1);
    wild.Circle(v, 100, 5, 2);
    wild.Circle(100, 100, v, 2);
    wild.FilledBox(v, v, 10, 10, 3);
    wild.FloodFill(v, 5, 4, 15);
    wild.Put(v, v, wild.Save(0, 0, 5, 5), PutMode::Xor);
    EXPECT_EQ(wild.GetPixel(v, 0), -1) << v;
  }
}

TEST(GraphicsScreen, BoxesAndCirclesCoverTheirCorners) {
  GraphicsScreen s;
  s.FilledBox(5, 5, 7, 6, 3);
  EXPECT_EQ(CountColour(s, 3), 6);
  s.Box(100, 100, 110, 105, 2);
  EXPECT_EQ(s.At(100, 100), 2);
  EXPECT_EQ(s.At(110, 105), 2);
  EXPECT_EQ(s.At(105, 102), 0);
  s.Circle(300, 200, 8, 15);
  for (auto [x, y] : {std::pair{308, 200}, {292, 200}, {300, 208}, {300, 192}}) EXPECT_EQ(s.At(x, y), 15);
  EXPECT_EQ(s.At(300, 200), 0);
  EXPECT_EQ(s.At(306, 206), 0);  // inside the bounding square, outside the ring
  s.Circle(50, 50, 0.3f, 12);  // below half a pixel: the centre alone
  EXPECT_EQ(CountColour(s, 12), 1);
}

TEST(GraphicsScreen, FloodFillStopsAtItsBorderAndNeverLeaks) {
  GraphicsScreen s;
  // A diamond drawn with diagonal lines touches only at corners; a 4-connected fill
  // must not slip through between its diagonal steps.
  s.Line(100, 50, 150, 100, 10);
  s.Line(150, 100, 100, 150, 10);
  s.Line(100, 150, 50, 100, 10);
  s.Line(50, 100, 100, 50, 10);
  s.SetPixel(100, 100, 8);  // a pixel of another colour inside is filled over
  s.FloodFill(100, 100, 5, 10);
  EXPECT_EQ(s.At(100, 100), 5);
  EXPECT_EQ(s.At(100, 52), 5);
  EXPECT_EQ(s.At(0, 0), 0);
  EXPECT_EQ(s.At(140, 60), 0);
  EXPECT_EQ(CountColour(s, 5) + CountColour(s, 10) + CountColour(s, 0), 640 * 480);

  // Filling with the colour the area already has still ends; a seed on the border does nothing.
  s.FloodFill(100, 100, 5, 10);
  s.FloodFill(100, 50, 1, 10);
  EXPECT_EQ(CountColour(s, 1), 0);
  // Without any border in reach the whole screen fills.
  GraphicsScreen open;
  open.FloodFill(320, 240, 6, 15);
  EXPECT_EQ(CountColour(open, 6), 640 * 480);
}

TEST(GraphicsScreen, ExclusiveOrPutTwiceRestores) {
  GraphicsScreen s;
  for (int i = 0; i < 40; ++i) s.Line(i, 0, 39 - i, 30, i % 16);
  const std::vector<std::uint8_t> before(s.Data(), s.Data() + 640 * 480);
  const PixelBlock block = s.Save(3, 4, 20, 25);
  EXPECT_EQ(block.width, 18);
  EXPECT_EQ(block.height, 22);
  s.Put(3, 4, block, PutMode::Xor);  // a block put on itself by exclusive-or blanks it
  EXPECT_EQ(s.At(10, 10), 0);
  s.Put(3, 4, block, PutMode::Xor);
  EXPECT_EQ(std::vector<std::uint8_t>(s.Data(), s.Data() + 640 * 480), before);
  s.Put(300, 300, block, PutMode::Copy);
  EXPECT_EQ(s.At(300 + 7, 300 + 6), s.At(3 + 7, 4 + 6));
  s.Put(630, 470, block, PutMode::Copy);  // partly off the screen: clipped, no fault
}

TEST(GraphicsScreen, WorldWindowMapsBothDirections) {
  GraphicsScreen s;
  // y upwards: y 0 is the bottom pixel row.
  s.SetWorldWindow(0, 0, 639, 479, true);
  EXPECT_EQ(s.ToPixelY(0), 479);
  EXPECT_EQ(s.ToPixelY(479), 0);
  EXPECT_EQ(s.ToPixelY(445), 34);
  EXPECT_EQ(s.ToPixelY(410), 69);
  // A block put under a y-upwards window has its lower-left corner at the point.
  s.ResetWorldWindow();
  s.FilledBox(0, 0, 1, 2, 9);
  const PixelBlock block = s.Save(0, 0, 1, 2);
  s.SetWorldWindow(0, 0, 639, 479, true);
  s.Put(100, 10, block, PutMode::Copy);
  s.ResetWorldWindow();
  EXPECT_EQ(s.At(100, 469), 9);
  EXPECT_EQ(s.At(100, 467), 9);
  EXPECT_EQ(s.At(100, 466), 0);

  // y downwards, scaled towards the top-left corner by 1/1.1.
  s.SetWorldWindow(0, 0, 702.9f, 526.9f, false);
  EXPECT_EQ(s.ToPixelX(702.9f), 639);
  EXPECT_EQ(s.ToPixelY(526.9f), 479);
  EXPECT_EQ(s.ToPixelX(110), 100);
  EXPECT_EQ(s.ToPixelY(220), 200);
  s.Clear();
  s.Circle(330, 220, 22, 4);  // the radius scales with x: 20 pixels
  EXPECT_EQ(s.At(320, 200), 4);
  EXPECT_EQ(s.At(300, 220), 4);
}

TEST(GraphicsScreen, TextCellsAreOpaqueAndRemembered) {
  GraphicsScreen s;
  s.FilledBox(0, 0, 100, 100, 15);
  s.DrawCell(1, 1, 'A', 8, 0);
  EXPECT_EQ(s.CellCharacter(1, 1), 'A');
  int lit = 0, dark = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) (s.At(x, y) == 8 ? lit : dark) += s.At(x, y) == 8 || s.At(x, y) == 0;
  EXPECT_GT(lit, 10);
  EXPECT_EQ(lit + dark, 128);  // every pixel of the cell is glyph or background
  EXPECT_EQ(s.At(8, 0), 15);
}

}  // namespace
}  // namespace zek

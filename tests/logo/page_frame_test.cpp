// The page frame's mappings, checked against worked numbers: table points to the page,
// the page to the file's dots and to preview pixels, polar placement and the wording size.

#include "logo/page_frame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/number_format.h"
#include "drawing/page_geometry.h"
#include "textcircle/arc_text.h"

namespace zek {
namespace {

constexpr float kPageHeight = 29;

// A point given either in logo units with its placement, or directly on the page.
struct FrameCase {
  const char* name;
  bool fromTable;
  OutlineUse use;
  float x, y;        // logo units (fromTable)
  float R, cx, cy;   // cy from the bottom edge
  PagePoint page;    // the page point, worked out by hand (or given)
  long long px, py;  // dots
  long long sx, sy;  // preview pixel
};

TEST(PageFrame, WorkedPointsReachThePageTheFileAndTheScreen) {
  // R 5 at 10 cm from the left and 14 cm from the top: cy = 15.
  const FrameCase cases[] = {
      {"monogram Z's first point", true, OutlineUse::Monogram, 2428, 1744, 5, 10, 15, {8.49822f, 15.40742f},
       1004, 1605, 169, 248},
      // 6.75 cm is exactly 144.5 pixels across, which goes to the even pixel.
      {"emblem tip", true, OutlineUse::LogoEmblem, 1667, 2646, 5, 10, 15, {6.75f, 14.12690f}, 797, 1757, 144, 227},
      {"top-left page corner", false, OutlineUse::Monogram, 0, 0, 0, 0, 0, {0, 0}, 0, 3425, 50, 1},
      {"bottom-right page corner", false, OutlineUse::Monogram, 0, 0, 0, 0, 0, {21, 29}, 2480, 0, 344, 465},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    PagePoint p = c.page;
    if (c.fromTable) {
      p = LogoUnitsToPage(c.x, c.y, c.use, c.R, c.cx, c.cy, kPageHeight);
      EXPECT_NEAR(p.X, c.page.X, 2e-5);
      EXPECT_NEAR(p.Y, c.page.Y, 2e-5);
    }
    const DotPoint ps = PageToDots(p);
    EXPECT_EQ(ps.x, c.px);
    EXPECT_EQ(ps.y, c.py);
    const ScreenPoint s = PageToScreen(p);
    EXPECT_EQ(RoundHalfEven(s.x), c.sx);
    EXPECT_EQ(RoundHalfEven(s.y), c.sy);
  }
}

TEST(PageFrame, EmblemOriginLandsExactlyOnTheAnchor) {
  // The folded constants are -1667 * 2.54 and -2381 * 2.54 as single-precision products,
  // so the corner of the half's box lands exactly on its anchor, whatever the radius.
  for (const float R : {0.1f, 1.0f, 3.7f, 10.0f}) {
    for (const OutlineUse use : {OutlineUse::LogoEmblem, OutlineUse::TitleEmblem}) {
      const PlacedOutline placed = PlaceOutline(use, R, 10.5f, 14.5f);
      const PagePoint p = LogoUnitsToPage(placed, 1667, 2381, kPageHeight);
      EXPECT_EQ(p.X, placed.Ax) << R;
      EXPECT_EQ(p.Y, kPageHeight - placed.Ay) << R;
    }
  }
}

TEST(PageFrame, OneLogoUnitScalesWithTheRadius) {
  for (const float R : {0.1f, 10.0f}) {
    const PagePoint a = LogoUnitsToPage(2035, 1117, OutlineUse::Monogram, R, 10, 15, kPageHeight);
    const PagePoint b = LogoUnitsToPage(3035, 1117, OutlineUse::Monogram, R, 10, 15, kPageHeight);
    EXPECT_NEAR(b.X - a.X, 1000 * 0.000508 * R, 1e-5 * R) << R;
  }
  EXPECT_EQ(OutlineScale(5), 0.5f);
}

TEST(PageFrame, SeparatorDotsSitAboveTheHorizontalDiameter) {
  // The composition places the dots half a font size inside the circle.
  struct DotCase {
    float offset;
    float X1, X2, Y;
  };
  const float size = WordingFontSize(10, 0.1666667f);
  EXPECT_NEAR(size, 47.24409f, 1e-4);
  const float d = size * 1.27f / 72;
  EXPECT_NEAR(d, 0.8333f, 1e-4);
  for (const DotCase c : {DotCase{5, 1.3682f, 19.6318f, 13.7011f}, DotCase{25, 2.1922f, 18.8078f, 10.6260f}}) {
    SCOPED_TRACE(c.offset);
    const PagePoint left = PolarToPage(180 + c.offset, 10 - d, 10.5f, 14.5f, kPageHeight);
    const PagePoint right = PolarToPage(360 - c.offset, 10 - d, 10.5f, 14.5f, kPageHeight);
    EXPECT_NEAR(left.X, c.X1, 1e-4);
    EXPECT_NEAR(right.X, c.X2, 1e-4);
    EXPECT_NEAR(left.Y, c.Y, 1e-4);
    EXPECT_NEAR(right.Y, c.Y, 1e-4);
  }
}

}  // namespace
}  // namespace zek

// A whole generation run of the program, headless: the preview it leaves on the screen
// and the drawing in the file it makes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "logo/outline_tables.h"
#include "logo/page_frame.h"
#include "canvas/graphics_screen.h"
#include "base/number_format.h"
#include "tests/support/run_program.h"

namespace zek {
namespace {

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(GenerationRun, PreviewShowsTheLogoOnTheWhitePageAndTheFileHoldsIt) {
  for (const int scheme : {1, 2}) {
    SCOPED_TRACE("colour scheme " + std::to_string(scheme));
    test::TempFolder folder;
    // English, R 5, 10.5 cm from the left and 10 cm from the top; the run ends waiting
    // for the key after the completion report.
    const test::RunResult run = test::RunHeadless(
        "graphics", "11<Enter>" + std::to_string(scheme) + "<Enter>5<Enter>10.5<Enter>10<Enter>Y", folder.Path());
    ASSERT_EQ(run.status, 3) << run.errors;
    const IndexedImage& shot = run.screenshot;
    ASSERT_EQ(shot.width, GraphicsScreen::Width);
    auto at = [&](int x, int y) { return int(shot.pixels[y * shot.width + x]); };

    EXPECT_EQ(at(50, 1), 15);
    EXPECT_EQ(at(344, 479), 15);
    EXPECT_EQ(at(49, 240), 0);
    EXPECT_EQ(at(345, 240), 0);
    for (const TablePoint p : MonogramTable) {
      if (p.x < 0) continue;
      const ScreenPoint s = PageToScreen(LogoUnitsToPage(p.x, p.y, OutlineUse::Monogram, 5, 10.5f, 19, 29));
      ASSERT_EQ(at(RoundHalfEven(s.x), RoundHalfEven(s.y)), 0);
    }

    // Each half's fill colour lies within that half's pixel box, and fills a good part of
    // it. The mirrored half reaches from x = 2995 to 4223 logo units.
    const int fills[2] = {scheme == 2 ? 2 : 7, scheme == 2 ? 6 : 8};
    const float spans[2][2] = {{1667, 2895}, {2995, 4223}};
    for (int half = 0; half < 2; ++half) {
      const ScreenPoint low = PageToScreen(
          LogoUnitsToPage(spans[half][0], 2381, OutlineUse::LogoEmblem, 5, 10.5f, 19, 29));
      const ScreenPoint high = PageToScreen(
          LogoUnitsToPage(spans[half][1], 4125, OutlineUse::LogoEmblem, 5, 10.5f, 19, 29));
      const long long x1 = RoundHalfEven(low.x), x2 = RoundHalfEven(high.x);
      const long long y1 = RoundHalfEven(high.y), y2 = RoundHalfEven(low.y);
      int inside = 0, outside = 0;
      for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < 345; ++x) {
          if (at(x, y) != fills[half]) continue;
          (x >= x1 && x <= x2 && y >= y1 && y <= y2 ? inside : outside)++;
        }
      }
      EXPECT_EQ(outside, 0) << "half " << half;
      EXPECT_GT(inside, (x2 - x1) * (y2 - y1) / 4) << "half " << half;
    }

    const std::string ps = test::ReadFile(folder / "ZEK-LOGO.PS");
    EXPECT_EQ(Count(ps, "\r\ncp 0 sgf\r\n"), 3u);
    EXPECT_EQ(Count(ps, "\r\n 0 sg\r\n"), 3u);  // the prolog's, and one after each half
    EXPECT_EQ(Count(ps, " setrgbcolor\r\n"), scheme == 2 ? 4u : 0u);
    EXPECT_EQ(Count(ps, scheme == 2 ? "\r\ncp fill st\r\n" : "\r\ncp .6 sgf\r\n"), scheme == 2 ? 2u : 1u);
    EXPECT_TRUE(ps.ends_with("\r\nshowpage\r\n"));
  }
}

}  // namespace
}  // namespace zek

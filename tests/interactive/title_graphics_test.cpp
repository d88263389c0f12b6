#include "interactive/title_graphics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <vector>

#include "interactive/program.h"
#include "base/failure.h"
#include "console/headless_backend.h"
#include "tests/support/run_program.h"

namespace zek::test {
namespace {

int At(const IndexedImage& image, int x, int y) { return image.pixels[y * image.width + x]; }

// How many pixels of each colour a rectangle (corners included) holds.
std::map<int, int> Colours(const IndexedImage& image, int x1, int y1, int x2, int y2) {
  std::map<int, int> count;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) ++count[At(image, x, y)];
  return count;
}

TEST(TitleScreen, ShowsBigLettersBulletsEmblemAndShadedLogo) {
  TempFolder folder;
  const RunResult run = RunHeadless("graphics", "", folder.Path());
  ASSERT_EQ(run.screenshot.width, 640);
  const IndexedImage& shot = run.screenshot;

  // "ZEK" in light green with a green shadow, "LOGO" in light red with a red shadow,
  // each in its box and nothing else there.
  const struct {
    int x1, x2, letter, shadow;
  } words[] = {{152, 224, 10, 2}, {256, 352, 12, 4}};
  for (const auto& w : words) {
    auto c = Colours(shot, w.x1, 16, w.x2, 64);
    EXPECT_GT(c[w.letter], 500) << w.x1;
    EXPECT_GT(c[w.shadow], 100) << w.x1;
    EXPECT_EQ(c[0] + c[w.letter] + c[w.shadow], (w.x2 - w.x1 + 1) * 49) << w.x1;
  }
  EXPECT_EQ(Colours(shot, 120, 16, 150, 64)[10], 0);

  // The bullets: magenta discs with the white digits inside.
  for (int i = 1; i <= 4; ++i) {
    auto c = Colours(shot, 61, 32 * i + 81, 73, 32 * i + 93);
    EXPECT_GT(c[5], 40) << i;
    EXPECT_GT(c[15], 8) << i;
    EXPECT_EQ(At(shot, 67 - 8, 32 * i + 87), 5) << i;
  }

  // The small emblem at the top right beside "LOGO", filled green and brown.
  auto emblem = Colours(shot, 370, 0, 460, 90);
  EXPECT_GT(emblem[2], 50);
  EXPECT_GT(emblem[6], 50);

  // The title logo's monogram: light green outlines filled dark grey.
  auto monogram = Colours(shot, 215, 378, 360, 433);
  EXPECT_GT(monogram[8], 1500);
  EXPECT_GT(monogram[10], 300);

  // The scratch cell is blank again.
  EXPECT_EQ(Colours(shot, 0, 0, 7, 15)[0], 128);
}

TEST(TitleScreen, SparklesOnlyOnTheLetterFills) {
  TempFolder folder;
  const IndexedImage before = RunHeadless("graphics", "", folder.Path()).screenshot;
  const IndexedImage after = RunHeadless("graphics", "<Idle:3000>", folder.Path()).screenshot;
  ASSERT_EQ(before.pixels.size(), after.pixels.size());
  int red = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int a = At(before, x, y), b = At(after, x, y);
      if (a == b) continue;
      ASSERT_TRUE(x >= 215 && x <= 360 && y >= 378 && y <= 433) << x << "," << y;
      ASSERT_TRUE(a == 8 || a == 12) << x << "," << y << " was " << a;
      ASSERT_TRUE(b == 8 || b == 12) << x << "," << y << " is " << b;
      red += b == 12;
    }
  }
  EXPECT_GT(red, 20);
}

// Keeps the deadlines of the exit animation's pauses.
class PauseCounter : public HeadlessBackend {
 public:
  PauseCounter() : HeadlessBackend(true, {}) {}
  void WaitUntil(std::chrono::steady_clock::time_point deadline) override { deadlines.push_back(deadline); }
  std::vector<std::chrono::steady_clock::time_point> deadlines;
};

TEST(ExitAnimation, ShowsSixShrinkingFramesThenTheBounceAndEnds) {
  PauseCounter backend;
  Services services(backend);
  ProgramState state;
  ASSERT_TRUE(services.SetGraphicsMode());
  try {
    ExitAnimation(state, services);
    FAIL() << "the exit animation ends the program";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  // Each pause ends its own length after the one before, whatever the drawing between
  // them took: seven of 50 ms, then one of 15 ms at every fifth x of the block from 25
  // until x passes 590.
  std::map<long long, int> pauses;
  for (size_t i = 1; i < backend.deadlines.size(); ++i)
    ++pauses[std::chrono::round<std::chrono::microseconds>(backend.deadlines[i] - backend.deadlines[i - 1]).count()];
  constexpr int kBounces = (590 - 25) / 5 + 1;
  EXPECT_EQ(pauses, (std::map<long long, int>{{15000, kBounces}, {50000, 6}}));
  const IndexedImage shot = GraphicsImage(services.Graphics());
  EXPECT_EQ(Colours(shot, 0, 0, 639, 479)[0], 640 * 480);
}

TEST(ExitAnimation, EndsAtOnceOnTheTextScreen) {
  TempFolder folder;
  const RunResult run = RunHeadless("text", "4", folder.Path());
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.tones.empty());
}

}  // namespace
}  // namespace zek::test

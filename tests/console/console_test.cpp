/*
 * Drives the text, colour, random number and clock services over a headless backend and reads the
 * results back from the cells or pixels of the screen. Every test gets a new fixture, so modes,
 * cursor and colours never carry over, and each test of printed text first sets the mode it needs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "console/headless_backend.h"
#include "console/services.h"

namespace zek {
namespace {

// Rows and columns count from 1 but the string from 0, so column 76 is found at index 75.
std::string RowText(const Services& s, int row) {
  std::string text;
  for (int c = 1; c <= 80; ++c) text += static_cast<char>(s.ReadCell(row, c).character);
  return text;
}

class Console : public ::testing::Test {
 protected:
  // Declared first because the services are built on it; it also outlives them on destruction.
  HeadlessBackend backend{true, {}};
  Services services{backend};
};

TEST_F(Console, WrapsAtTheRightEdgeAndScrollsAtTheBottom) {
  services.SetTextMode();
  services.Locate(1, 76);
  // Columns 76 to 80 take "abcde" and the rest wraps to row 2.
  services.Print("abcdefgh");
  EXPECT_EQ(RowText(services, 1).substr(75), "abcde");
  EXPECT_EQ(RowText(services, 2).substr(0, 4), "fgh ");
  // Eighty characters then a line end take one row, not two.
  services.Locate(3, 1);
  services.PrintLine(std::string(80, 'x'));
  EXPECT_EQ(services.CursorRow(), 4);
  services.Locate(25, 1);
  // The line end on row 25 scrolls everything up by one: "last" moves to row 24 and "fgh" from row
  // 2 to row 1, while the cursor stays on row 25.
  services.PrintLine("last");
  EXPECT_EQ(RowText(services, 24).substr(0, 4), "last");
  EXPECT_EQ(RowText(services, 1).substr(0, 4), "fgh ");
  EXPECT_EQ(services.CursorRow(), 25);
}

TEST_F(Console, KeepsColoursPerCellBlinkingIncluded) {
  services.SetTextMode();
  // The foreground 28 lies above the colours 0 to 15 and must come back whole, not cut down to 12.
  services.Colour(28, 1);
  services.Locate(4, 10);
  services.Print("!");
  services.Colour(15);
  services.PrintNumber(-0.5f);
  const TextCell warning = services.ReadCell(4, 10);
  EXPECT_EQ(warning.character, '!');
  EXPECT_EQ(warning.foreground, 28);
  EXPECT_EQ(warning.background, 1);
  EXPECT_EQ(services.ReadCell(4, 11).foreground, 15);
  EXPECT_EQ(RowText(services, 4).substr(9, 5), "!-.5 ");
  services.Clear();
  EXPECT_EQ(RowText(services, 4), std::string(80, ' '));
  EXPECT_EQ(services.CursorRow(), 1);
}

TEST_F(Console, PrintsOnTheGraphicsScreenInItsThirtyRows) {
  ASSERT_TRUE(services.SetGraphicsMode());
  EXPECT_EQ(services.Rows(), 30);
  services.Colour(14);
  services.Locate(30, 1);
  services.Print("Z");
  EXPECT_EQ(services.Graphics().CellCharacter(30, 1), 'Z');
  bool yellow = false;
  // Each of the 30 rows is 16 pixels high, so row 30 covers y 464 to 479.
  for (int y = 464; y < 480; ++y)
    for (int x = 0; x < 8; ++x) yellow |= services.Graphics().At(x, y) == 14;
  EXPECT_TRUE(yellow);
}

TEST_F(Console, RandomNumbersRepeatTheirSequence) {
  HeadlessBackend other{true, {}};
  Services second{other};
  for (int i = 0; i < 100; ++i) {
    const float r = services.Random();
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, 1.0f);
    EXPECT_EQ(r, second.Random());
  }
  const std::string date = services.Date();
  ASSERT_EQ(date.size(), 10u);
  EXPECT_EQ(date[2], '-');
  EXPECT_EQ(date[5], '-');
}

// The time of day counts on through whole seconds: no reading is earlier than the one
// before it. Two second boundaries are watched, as a clock put together from two
// readings slips back at just such a moment.
TEST_F(Console, TimeOfDayNeverRunsBackwards) {
  float last = services.Timer();
  if (last > 86390) GTEST_SKIP() << "too close to midnight, when the clock starts again from 0";
  int boundaries = 0;
  while (boundaries < 2) {
    const float now = services.Timer();
    // Equal readings are allowed: late in the day neighbouring floats lie 1/128 second apart, so
    // quick readings often coincide.
    ASSERT_GE(now, last) << "the clock went back";
    ASSERT_LT(now - last, 1.0f) << "the clock jumped ahead";
    if (std::floor(now) != std::floor(last)) ++boundaries;
    last = now;
  }
}

}  // namespace
}  // namespace zek

// Colour setting: the line written and the screen colour that follows a pure colour.

#include "logo/fills.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/postscript_capture.h"

namespace zek {
namespace {

TEST(SetColour, WritesTheColourAndFollowsPureColoursOnTheScreen) {
  struct Case {
    float red, green, blue;
    std::string line;
    float screenColour;  // -1: left as it was
  };
  // Components run from 0 to 63 and are written as fractions of 63, so 16 becomes .2539683 and 32
  // becomes .5079365. The first eight rows are every mix of 0 and 63; a single component in
  // between, as in 32, 0, 0, already leaves the screen colour alone.
  const Case cases[] = {
      {0, 63, 0, " 0  1  0 setrgbcolor", 2},      {0, 63, 63, " 0  1  1 setrgbcolor", 3},
      {63, 0, 0, " 1  0  0 setrgbcolor", 4},      {63, 0, 63, " 1  0  1 setrgbcolor", 5},
      {63, 63, 0, " 1  1  0 setrgbcolor", 14},    {63, 63, 63, " 1  1  1 setrgbcolor", 15},
      {0, 0, 0, " 0  0  0 setrgbcolor", 0},       {0, 0, 63, " 0  0  1 setrgbcolor", 9},
      {16, 32, 0, " .2539683  .5079365  0 setrgbcolor", -1},
      {32, 0, 0, " .5079365  0  0 setrgbcolor", -1},
  };
  ProgramState state;
  test::PostScriptCapture file(state);
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    // No row expects 12, so a colour left untouched can't be mistaken for one just set.
    state.Drawing.ScreenColour = 12;
    SetColour(state, c.red, c.green, c.blue);
    expected.push_back(c.line);
    EXPECT_EQ(state.Drawing.ScreenColour, c.screenColour < 0 ? 12 : c.screenColour) << c.line;
  }
  // Comparing the whole list also catches extra, missing or reordered lines.
  EXPECT_EQ(file.Lines(), expected);
}

}  // namespace
}  // namespace zek

// Colour setting: the line written for each colour, components given over 63.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "postscript/postscript_writer.h"

namespace zek {
namespace {

// A whole quotient is written without a decimal point and a fraction without its leading zero: 16
// / 63 gives " .2539683", 63 / 63 gives " 1".
TEST(SetRgbColour, WritesEachComponentOver63) {
  struct Case {
    float red, green, blue;
    std::string line;
  };
  const Case cases[] = {
      {0, 63, 0, " 0  1  0 setrgbcolor"},      {0, 63, 63, " 0  1  1 setrgbcolor"},
      {63, 0, 0, " 1  0  0 setrgbcolor"},      {63, 0, 63, " 1  0  1 setrgbcolor"},
      {63, 63, 0, " 1  1  0 setrgbcolor"},     {63, 63, 63, " 1  1  1 setrgbcolor"},
      {0, 0, 0, " 0  0  0 setrgbcolor"},       {0, 0, 63, " 0  0  1 setrgbcolor"},
      {16, 32, 0, " .2539683  .5079365  0 setrgbcolor"},
      {32, 0, 0, " .5079365  0  0 setrgbcolor"},
  };
  // One writer takes the whole table, so the comparison also fails if a call adds no line or more
  // than one.
  PostScriptWriter file;
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    file.SetRgbColour(c.red, c.green, c.blue);
    expected.push_back(c.line);
  }
  EXPECT_EQ(file.Lines(), expected);
}

}  // namespace
}  // namespace zek

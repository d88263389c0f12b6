// Line and dot output: the lines written, and when the width and cap are written again.

#include "postscript/line_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/postscript_capture.h"

namespace zek {
namespace {

using Lines = std::vector<std::string>;

TEST(LineOutput, WritesWidthAndCapOnlyWhenEitherChanges) {
  ProgramState state;
  test::PostScriptCapture file(state);
  EmitLineTo(state, 12, 6, 29, 0.05f, 1);  // the first use of a run: 0.05 cm is 5.9055 dots
  EmitLineTo(state, 12, 6, 29, 0.05f, 1);  // a repeated point: the same numbers again
  EmitLineTo(state, 10, 5, 29, 0.05f, 0);  // the cap alone changes: both lines
  EXPECT_EQ(state.PostScript.LastLineCap, 0);
  EmitDot(state, 10, 5, 29, 0.1f);         // the remembered cap is 0, so the cap line too
  EmitDot(state, 10, 5, 29, 0.1f);         // the same width is written again, the cap not
  EXPECT_EQ(state.PostScript.LastLineWidth, 0.25f);
  EXPECT_EQ(state.PostScript.LastLineCap, 1);
  EmitLineTo(state, 81.479f, 29, 29, 0.05f, 1);  // after a dot: width and cap again
  EmitLineTo(state, 82.368f, 29, 29, 0.05f, 1);
  EXPECT_EQ(file.Lines(), (Lines{
                              " 6 sw", " 1 lc", " 1417  2717 lt",
                              " 1417  2717 lt",
                              " 6 sw", " 0 lc", " 1181  2835 lt",
                              " 30 sw", " 1 lc", "np", " 1181  2834 mt", " 1182  2835 lt", "st",
                              " 30 sw", "np", " 1181  2834 mt", " 1182  2835 lt", "st",
                              " 6 sw", " 1 lc",
                              " 9624  0 lt",  // 9623.5 dots: halves go to the even neighbour
                              " 9728  0 lt",  // 9728.5 dots
                          }));
}

TEST(LineOutput, WritesNothingAndKeepsItsStateWhileNoFileIsMade) {
  ProgramState state;
  test::PostScriptCapture file(state);
  state.PostScript.OutputDevice = 0;
  EmitLineTo(state, 12, 6, 29, 0.05f, 1);
  EmitDot(state, 10, 5, 29, 0.1f);
  EXPECT_EQ(state.PostScript.LastLineWidth, 0);
  EXPECT_EQ(state.PostScript.LastLineCap, 0);
  EXPECT_EQ(file.Lines(), Lines{});
}

}  // namespace
}  // namespace zek

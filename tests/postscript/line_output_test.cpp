// Line and dot output: the lines written, and when the width and cap are written again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "postscript/postscript_writer.h"

namespace zek {
namespace {

using Lines = std::vector<std::string>;

TEST(LineOutput, WritesWidthAndCapOnlyWhenEitherChanges) {
  PostScriptWriter file;
  file.LineTo({12, 6}, 0.05f, LineCap::Round);  // the first use of a run: 0.05 cm is 5.9055 dots
  file.LineTo({12, 6}, 0.05f, LineCap::Round);  // a repeated point: the same numbers again
  file.LineTo({10, 5}, 0.05f, LineCap::Butt);   // the cap alone changes: both lines
  EXPECT_EQ(file.LastLineCap(), LineCap::Butt);
  file.Dot({10, 5}, 0.1f, 1);  // the remembered cap is 0, so the cap line too
  file.Dot({10, 5}, 0.1f, 1);  // the same width is written again, the cap not
  EXPECT_EQ(file.LastLineWidth(), 0.25f);
  EXPECT_EQ(file.LastLineCap(), LineCap::Round);
  file.LineTo({81.479f, 29}, 0.05f, LineCap::Round);  // after a dot: width and cap again
  file.LineTo({82.368f, 29}, 0.05f, LineCap::Round);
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

TEST(LineOutput, PathsBeginAndCloseAsTheFillsSay) {
  PostScriptWriter file;
  file.BeginPath({0, 29});
  file.FillPathGrey(0, {});
  file.BeginPath({21, 0});
  file.FillPath({});
  file.FillPathGrey(0.6f, {});
  file.SetGrey(0);
  EXPECT_EQ(file.Lines(), (Lines{"np 0  0 mt", "cp 0 sgf", "np 2480  3425 mt", "cp fill st", "cp .6 sgf", " 0 sg"}));
}

}  // namespace
}  // namespace zek

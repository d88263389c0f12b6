#include <gtest/gtest.h>

#include "tests/support/run_program.h"

namespace zek::test {
namespace {

// Text at a row and column counted from 1, as the screen text shows it.
std::string TextAt(const RunResult& run, int row, int column, size_t length) {
  const auto rows = run.Rows();
  if (row < 1 || row > static_cast<int>(rows.size())) return {};
  return rows[row - 1].substr(column - 1, length);
}

// The menu as it stands on the text screen: title, four numbered choices, and the two
// warnings running on behind the first two choices (wrapping at the right edge).
TEST(MainMenu, TextScreenShowsTitleChoicesAndWarnings) {
  TempFolder folder;
  const RunResult run = RunHeadless("text", "", folder.Path());
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.errors.find("key script ended"), std::string::npos);
  ASSERT_EQ(run.Rows().size(), 25u);
  const std::string save = "   SAVE ZEK Logo in files: ZEK-LOGO.PS and ZEK-LOGO.EPS ";
  const std::string take = "   TAKE ZEK-LOGO.PS file and Print through COM port to printer ";
  EXPECT_EQ(TextAt(run, 2, 8, 56), "PostScript and Encapsulated PostScript files of ZEK Logo");
  EXPECT_EQ(TextAt(run, 8, 8, 3), " 1 ");
  EXPECT_EQ(TextAt(run, 8, 12, save.size()), save);
  const size_t warning = 12 + save.size();
  EXPECT_EQ(TextAt(run, 8, warning, 81 - warning) + TextAt(run, 9, 1, 37 - (81 - warning)),
            " YOU NEED A VGA MONITOR TO SEE LOGOS!");
  EXPECT_EQ(TextAt(run, 10, 8, 3), " 2 ");
  EXPECT_EQ(TextAt(run, 10, 12, take.size()), take);
  const size_t however = 12 + take.size();
  EXPECT_EQ(TextAt(run, 10, however, 81 - however) + TextAt(run, 11, 1, 44 - (81 - however)),
            "HOWEVER, YOU CAN STILL CREATE OR PRINT THEM.");
  EXPECT_EQ(TextAt(run, 12, 8, 3), " 3 ");
  EXPECT_EQ(TextAt(run, 12, 12, 48), "   HELP on Printing ZEK-LOGO.PS and ZEK-LOGO.EPS");
  EXPECT_EQ(TextAt(run, 14, 8, 3), " 4 ");
  EXPECT_EQ(TextAt(run, 14, 12, 16), "   EXIT PROGRAM ");
}

TEST(MainMenu, GraphicsScreenShowsTheChoicesWithoutWarnings) {
  TempFolder folder;
  const RunResult run = RunHeadless("graphics", "", folder.Path());
  EXPECT_EQ(run.status, 3);
  ASSERT_EQ(run.screenshot.width, 640);
  EXPECT_EQ(run.screenshot.height, 480);
  ASSERT_EQ(run.Rows().size(), 30u);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(TextAt(run, 6 + 2 * i, 8, 3), " " + std::to_string(i) + " ");
  const std::string save = "   SAVE ZEK Logo in files: ZEK-LOGO.PS and ZEK-LOGO.EPS ";
  const std::string take = "   TAKE ZEK-LOGO.PS file and Print through COM port to printer ";
  EXPECT_EQ(TextAt(run, 8, 12, save.size() + 1), save + " ");
  EXPECT_EQ(TextAt(run, 10, 12, take.size() + 1), take + " ");
  EXPECT_EQ(TextAt(run, 12, 12, 48), "   HELP on Printing ZEK-LOGO.PS and ZEK-LOGO.EPS");
  EXPECT_EQ(TextAt(run, 14, 12, 16), "   EXIT PROGRAM ");
  EXPECT_EQ(run.screenText.find("VGA MONITOR"), std::string::npos);
  EXPECT_EQ(run.screenText.find("HOWEVER"), std::string::npos);
}

// Keys the menu does not handle change nothing on the screen; "4" ends with status 0.
TEST(MainMenu, IgnoresOtherKeysAndExitsOnFour) {
  for (const std::string screen : {"text", "graphics"}) {
    TempFolder folder;
    // The same number of polls without keys: the title's twinkle advances once a poll.
    const RunResult plain = RunHeadless(screen, "<Idle:68>", folder.Path());
    const RunResult keyed = RunHeadless(
        screen, "aZq<Enter><Esc><F2><F3><F5><F10><Up><Down><Left><Right><PgUp><PgDn><Home><End>x<Idle:50>",
        folder.Path());
    EXPECT_EQ(keyed.status, 3) << screen;
    EXPECT_EQ(keyed.screenText, plain.screenText) << screen;
    EXPECT_EQ(keyed.screenshot.pixels, plain.screenshot.pixels) << screen;

    const RunResult exit = RunHeadless(screen, "ab4", folder.Path());
    EXPECT_EQ(exit.status, 0) << screen;
    EXPECT_EQ(exit.screenText.find_first_not_of(" \n"), std::string::npos) << "the exit clears the screen";
  }
}

}  // namespace
}  // namespace zek::test

namespace zek::test {
namespace {

// Every generation run ends in a fresh start: nothing of one run carries into the next,
// and any number of runs leave the program as able to exit as the first.
TEST(StartUp, EachRunStartsAfreshAndRunsDoNotPileUp) {
  TempFolder folder;
  const std::string make = "11<Enter>2<Enter>5<Enter>10.5<Enter>10<Enter>Yx";
  const std::string preview = "12<Enter>1<Enter>3<Enter>4<Enter>5<Enter><Enter>";
  const RunResult run = RunHeadless("text", make + preview, folder.Path());
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.screenText.find("No PostScript files made"), std::string::npos);
  const std::string eps = ReadFile(folder / "ZEK-LOGO.EPS");
  EXPECT_NE(eps.find("%%BoundingBox:  153  394  442  683 "), std::string::npos) << "the preview run left the files alone";

  std::string many;
  for (int i = 0; i < 300; ++i) many += "12<Enter>1<Enter>3<Enter>4<Enter>5<Enter><Enter>x";
  EXPECT_EQ(RunHeadless("text", many + "4", folder.Path()).status, 0);
}

}  // namespace
}  // namespace zek::test

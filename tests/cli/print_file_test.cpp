#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/pictures.h"
#include "tests/support/run_program.h"

namespace zek::test {
namespace {

namespace fs = std::filesystem;

const std::string kEpoch = "SOURCE_DATE_EPOCH=1700000000";

// The print file shows what Ghostscript shows of the page of the same run, on the square
// canvas around the logo that is its trim box, rendered at the same resolution by poppler:
// the same ink in both languages and schemes from small to large radii, with and without
// spot colours. The colours are not compared: poppler shows even black ink alone through
// the press's profile, as it would print, a little lighter than the grey it was.
TEST(PrintFile, ShowsWhatGhostscriptShowsOfThePage) {
  if (!HaveTool("gs")) GTEST_SKIP() << "Ghostscript (gs) is not installed";
  const struct {
    std::vector<std::string> options;
    double radius, x, y;
  } cases[] = {
      {{"--language=1", "--colours=colour", "--radius=0.8"}, 0.8, 10.5, 14.5},
      {{"--language=2", "--colours=bw", "--radius=0.8", "--x=3", "--y=5"}, 0.8, 3, 5},
      {{"--language=1", "--colours=bw", "--radius=9.5"}, 9.5, 10.5, 14.5},
      {{"--language=2", "--colours=colour", "--radius=5", "--x=6", "--y=20", "--spot"}, 5, 6, 20},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"make", "--format=ps,pdfx"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    std::string label;
    for (const std::string& o : c.options) label += o + " ";
    SCOPED_TRACE(label);
    const int dpi = static_cast<int>(std::lround(400 * 72 / ((c.radius + 0.1) * 2 * 28.35)));
    TempFolder folder;
    const RunResult run = RunProgramWith(args, folder.Path(), {kEpoch});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "ZEK-LOGO.PS\nZEK-LOGO-CMYK.PDF\n");
    constexpr double kPointsPerCm = 72 / 2.54;
    const int pixels = static_cast<int>(std::lround((2 * c.radius + 0.2) * kPointsPerCm * dpi / 72));
    std::string reason;
    ASSERT_TRUE(RenderPageInGhostscript(folder / "ZEK-LOGO.PS", dpi, pixels, pixels, c.x * kPointsPerCm,
                                        (29 - c.y) * kPointsPerCm, folder / "gs.png", reason))
        << reason;
    if (!RenderPdfInPoppler(folder / "ZEK-LOGO-CMYK.PDF", dpi, folder / "poppler.png", reason)) GTEST_SKIP() << reason;
    ExpectSameInk(folder / "gs.png", folder / "poppler.png", "the print file in poppler", false);
  }
}

// make tells a logo too small to print on standard error, and still writes its files with
// status 0; a large logo is not told.
TEST(PrintFile, MakeWarnsOfALogoTooSmallToPrint) {
  for (const auto& [radius, warned] : {std::pair{"0.5", true}, std::pair{"5", false}}) {
    SCOPED_TRACE(radius);
    TempFolder folder;
    const RunResult run =
        RunProgramWith({"make", std::string("--radius=") + radius, "--format=ps,pdfx"}, folder.Path(), {kEpoch});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "ZEK-LOGO.PS\nZEK-LOGO-CMYK.PDF\n");
    if (warned) {
      EXPECT_NE(run.errors.find("zek-logo: the wording's capitals are 0.6 mm tall; print shops ask for 1.5 mm, "
                                "from radius 1.3 cm\n"),
                std::string::npos)
          << run.errors;
    } else {
      EXPECT_EQ(run.errors, "");
    }
  }
}

// The print file is one of the run's files: one that cannot be written (a folder under
// its name) ends the run with status 1 before any file is touched.
TEST(PrintFile, IsWrittenWithTheRunsOtherFiles) {
  TempFolder folder;
  ASSERT_EQ(RunProgramWith({"make"}, folder.Path(), {kEpoch}).status, 0);
  const std::string eps = ReadFile(folder / "ZEK-LOGO.EPS");
  fs::create_directory(folder / "ZEK-LOGO-CMYK.PDF");
  const RunResult run = RunProgramWith({"make", "--radius=3", "--format=ps,eps,pdfx"}, folder.Path(), {kEpoch});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("ZEK-LOGO-CMYK.PDF"), std::string::npos) << run.errors;
  EXPECT_EQ(ReadFile(folder / "ZEK-LOGO.EPS"), eps);
  EXPECT_TRUE(fs::is_directory(folder / "ZEK-LOGO-CMYK.PDF"));
}

}  // namespace
}  // namespace zek::test

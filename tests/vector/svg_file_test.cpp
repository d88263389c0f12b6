#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "vector/decimal_text.h"
#include "tests/support/pictures.h"
#include "tests/support/run_program.h"

namespace zek::test {
namespace {

namespace fs = std::filesystem;

TEST(SvgFile, NumbersAreShortPlainDecimals) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},          {-0.0, "0"},           {-0.0004, "0"},       {3, "3"},
      {289, "289"},      {133.84, "133.84"},    {0.1, "0.1"},         {0.05, "0.05"},
      {0.005, "0.005"},  {-0.125, "-0.125"},    {12.3456, "12.346"},  {-12.3454, "-12.345"},
      {0.9996, "1"},     {-7.0001, "-7"},       {1e7, "10000000"},    {1e300, "0"},
      {std::nan(""), "0"},
  };
  for (const auto& c : cases) {
    std::string text = "x";
    AppendDecimal(text, c.value);
    EXPECT_EQ(text, std::string("x") + c.text) << c.value;
  }
  // Other places, as the print file writes its inks (4) and outlines (2).
  const struct {
    double value;
    int places;
    const char* text;
  } placed[] = {
      {0.26835, 4, "0.2684"}, {0.00004, 4, "0"}, {-0.0501, 4, "-0.0501"}, {12.345, 2, "12.35"},
      {9.999, 2, "10"},       {2.5, 0, "3"},     {-2.5, 0, "-3"},         {0.1234567, 6, "0.123457"},
  };
  for (const auto& c : placed) EXPECT_EQ(DecimalText(c.value, c.places), c.text) << c.value << " " << c.places;
}

// The SVG is written without cairo's SVG surface; librsvg shows it as it showed the one
// that cairo wrote of the same logo (kept in tests/data/cairo-svg), which browsers,
// office suites and librsvg took.
TEST(SvgFile, ShowsWhatTheSvgOfCairoShowed) {
  const struct {
    const char* fixture;
    std::vector<std::string> options;
    int dpi;
  } cases[] = {
      {"lang1-colour-r5.svg", {}, 100},
      {"lang2-bw-r0.8.svg", {"--language=2", "--colours=bw", "--radius=0.8", "--x=3", "--y=5"}, 600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    TempFolder folder;
    std::vector<std::string> args = {"make", "--format=svg"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const RunResult run = RunProgramWith(args, folder.Path(), {"SOURCE_DATE_EPOCH=0"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const fs::path before = fs::path(ZEK_SOURCE_DIR) / "tests" / "data" / "cairo-svg" / c.fixture;
    const std::string svg = ReadFile(folder / "ZEK-LOGO.SVG"), cairo = ReadFile(before);
    // The same size, title and description, and the group of the same name.
    for (const auto& [start, end] : {std::pair{"width=", '>'}, {"<title>", '\n'}, {"<desc>", '\n'}, {"<g ", '>'}}) {
      const size_t at = cairo.find(start);
      ASSERT_NE(at, std::string::npos) << start;
      const std::string part = cairo.substr(at, cairo.find(end, at) + 1 - at);
      EXPECT_NE(svg.find(part), std::string::npos) << part;
    }
    std::string reason;
    if (!RenderSvgInRsvg(before, c.dpi, folder / "before.png", reason)) GTEST_SKIP() << reason;
    ASSERT_TRUE(RenderSvgInRsvg(folder / "ZEK-LOGO.SVG", c.dpi, folder / "now.png", reason)) << reason;
    ExpectSameInk(folder / "before.png", folder / "now.png", "the SVG in librsvg");
  }
}

}  // namespace
}  // namespace zek::test

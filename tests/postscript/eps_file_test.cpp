#include "postscript/eps_file.h"

#include <gtest/gtest.h>

namespace zek {
namespace {

TEST(EpsBodyLines, LeavesOutHeaderLinesAndStopsAtShowpage) {
  const std::vector<std::string> file = {
      "%!", "0.24 0.24 scale", "", "(100%!) sh", " 0 sg", "/x {showpage} def", "never copied", "showpage"};
  EXPECT_EQ(EpsBodyLines(file), (std::vector<std::string>{"0.24 0.24 scale", "", " 0 sg"}));
  // Without a "showpage" line, copying runs to the end of the file.
  EXPECT_EQ(EpsBodyLines({"%!", "a", "b"}), (std::vector<std::string>{"a", "b"}));
}

// On A4 and Letter the PostScript file names its paper and sets the page to it before the
// drawing, which follows unchanged; the EPS file names the paper and sets no page. The
// original page's files name none.
TEST(PaperLines, NameThePaperAndSetThePageOnlyForA4AndLetter) {
  const std::vector<std::string> lines = {"%!", "0.24 0.24 scale", " 0 sg", "showpage"};
  EXPECT_EQ(PostScriptFileLines(lines, PaperSize::Original), lines);
  EXPECT_EQ(PostScriptFileLines(lines, PaperSize::A4),
            (std::vector<std::string>{"%!PS-Adobe-3.0", "%%DocumentMedia: A4 595 842 0 () ()", "%%EndComments",
                                      "<< /PageSize [595 842] >> setpagedevice", "0.24 0.24 scale", " 0 sg",
                                      "showpage"}));
  EXPECT_EQ(PostScriptFileLines(lines, PaperSize::Letter)[1], "%%DocumentMedia: Letter 612 792 0 () ()");
  EXPECT_EQ(PostScriptFileLines(lines, PaperSize::Letter)[3], "<< /PageSize [612 792] >> setpagedevice");

  const EpsBox box{1, 2, 3, 4};
  std::vector<std::string> eps = EpsFileLines(lines, box, "01-01-1970");
  EXPECT_EQ(EpsFileLines(lines, box, "01-01-1970", PaperSize::Original), eps);
  eps.insert(eps.begin() + 7, "%%DocumentMedia: Letter 612 792 0 () ()");
  EXPECT_EQ(EpsFileLines(lines, box, "01-01-1970", PaperSize::Letter), eps);
  EXPECT_EQ(eps[6].rfind("%%BoundingBox:", 0), 0u);
}

}  // namespace
}  // namespace zek

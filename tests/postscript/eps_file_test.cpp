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

}  // namespace
}  // namespace zek

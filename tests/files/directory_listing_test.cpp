/*
 * Checks how names match wildcard patterns and how entries are laid out as the lines of a
 * directory listing. Both work on values given in the tests, and the listing is compared whole,
 * from the folder line to the free bytes.
 */
#include "files/directory_listing.h"

#include <gtest/gtest.h>

namespace zek {
namespace {

TEST(MatchesPattern, TakesNamesEndingInPsInAnyCase) {
  for (const char* name : {"ZEK-LOGO.PS", "zek-logo.ps", "a.Ps", "x.pS", ".ps", "a.b.ps", "X.PS"})
    EXPECT_TRUE(MatchesPattern(name, "*.PS")) << name;
  // The pattern must cover the whole name: "a.ps.txt" goes on after the match, and "aps" lacks the
  // dot.
  for (const char* name : {"ZEK-LOGO.EPS", "PS", "a.ps.txt", "a.psx", "aps", ".ZEK-LOGO.PS.x1Y2z3", ""})
    EXPECT_FALSE(MatchesPattern(name, "*.PS")) << name;
  EXPECT_TRUE(MatchesPattern("AB.PS", "?B.*"));
  // The ? uses up the only B, so the pattern's own B meets the dot.
  EXPECT_FALSE(MatchesPattern("B.PS", "?B.*"));
}

// A column is 8 for the stem, 4 for the extension and 6 for the folder mark or blanks. The
// 14-character name is padded to 36, two columns; after three names that would make five, so it
// starts a new line.
TEST(FormatDirectoryListing, SetsNamesInColumnsOfEighteenFourToALine) {
  const struct {
    const char* what;
    std::vector<DirectoryEntry> entries;
    std::vector<std::string> names;  // the lines between the folder line and the free bytes
  } cases[] = {
      {"several files",
       {{"A.PS"}, {"ZEK-LOGO.PS"}, {"b.ps"}},
       {"A       .PS       ZEK-LOGO.PS       b       .ps       "}},
      {"a folder", {{"X.PS", true}, {"Y.PS"}}, {"X       .PS <DIR> Y       .PS       "}},
      {"four to a line",
       {{"A.PS"}, {"B.PS"}, {"C.PS"}, {"D.PS"}, {"E.PS"}},
       {"A       .PS       B       .PS       C       .PS       D       .PS       ", "E       .PS       "}},
      {"a long name takes the columns it needs",
       {{"A.PS"}, {"B.PS"}, {"C.PS"}, {"a-long-name.ps"}, {"D.PS", true}},
       {"A       .PS       B       .PS       C       .PS       ",
        "a-long-name.ps" + std::string(16 + 6, ' ') + "D       .PS <DIR> "}},
      {"a name one too long for 8 + 4 stays in one column",
       {{"ABCDEFGHI.PS"}, {"A.PS"}},
       {"ABCDEFGHI.PS      A       .PS       "}},
      {"a name wider than the line stands alone",
       {{"A.PS"}, {std::string(80, 'n') + ".ps"}, {"B.PS"}},
       {"A       .PS       ", std::string(80, 'n') + ".ps" + std::string(1 + 6, ' '), "B       .PS       "}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> expected = {"/home/user/logos"};
    expected.insert(expected.end(), c.names.begin(), c.names.end());
    expected.push_back(" 123456789 Bytes free");
    EXPECT_EQ(FormatDirectoryListing("/home/user/logos", c.entries, 123456789), expected) << c.what;
  }
}

}  // namespace
}  // namespace zek

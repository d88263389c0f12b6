// Properties of the help text that the pager and the reader rely on: the
// fixed width, the lines quoted word for word, the face and rule characters
// in their places, and the layout of the lines we wrote ourselves.

#include "help/help_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zek {
namespace {

constexpr char Face = '\x02';
constexpr char DoubleLine = '\xCD';

std::string_view Line(int number) { return HelpText.at(number - 1); }

std::string_view::size_type LeadingBlanks(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? s.size() : first;
}

TEST(HelpText, EveryLineIsExactlyTheWindowWidth) {
  for (int n = 1; n <= HelpLineCount; ++n) {
    EXPECT_EQ(Line(n).size(), static_cast<std::size_t>(HelpLineWidth)) << "line " << n;
  }
}

// Any other control character (a tab, a stray newline, a mistyped escape)
// would break the window on screen.
TEST(HelpText, HoldsOnlyPrintableCharactersBesidesFaceAndRule) {
  for (int n = 1; n <= HelpLineCount; ++n) {
    for (const char c : Line(n)) {
      const bool printable = c >= ' ' && c <= '~';
      EXPECT_TRUE(printable || c == Face || c == DoubleLine)
          << "line " << n << " holds code " << static_cast<int>(static_cast<unsigned char>(c));
    }
  }
}

struct QuotedLine {
  int number;
  int blanks;
  std::string_view text;
  int enterAt;  // 1-based position of "(Enter)" after the text, 0 for none
};

constexpr QuotedLine QuotedLines[] = {
    {1, 14, "\x02< WHAT TO DO WITH THE FILES", 0},
    {10, 1, "ZEK-LOGO.PS - is a text file of PostScript commands", 0},
    {15, 1, "1) If you have an IBM-compatible personal computer", 0},
    {21, 6, "MODE COM2 96,N,8,1", 31},
    {22, 6, "MODE LPT1=COM2", 31},
    {23, 6, "COPY ZEK-LOGO.PS PRN", 31},
    {25, 1, "2) If an IBM-compatible computer is connected to a", 0},
    {30, 6, "COPY ZEK-LOGO.PS LPT1:", 35},
    {32, 1, "3) If you have a MacIntosh computer with the program", 0},
    {43, 1, "4) MacIntosh and IBM-compatible users should also be", 0},
    {47, 1, "ZEK-LOGO.EPS - is a text file of Encapsulated Post-", 0},
    {59, 1, "WordPerfect 5.1 users of ZEK-LOGO.EPS:", 0},
    {79, 1, "COLOR:", 0},
};

TEST(HelpText, QuotedLinesAreExact) {
  for (const auto& q : QuotedLines) {
    std::string expected = std::string(q.blanks, ' ') + std::string(q.text);
    if (q.enterAt != 0) {
      expected.resize(q.enterAt - 1, ' ');
      expected += "(Enter)";
    }
    expected.resize(HelpLineWidth, ' ');
    EXPECT_EQ(Line(q.number), expected) << "line " << q.number;
  }
}

// The pager colours the first face character of a line. In line 1 it sits
// at position 15, so that it shows at column 24 of the window that starts at
// column 10.
TEST(HelpText, FaceCharacterOnlyInTitleAndAuthorLines) {
  EXPECT_EQ(Line(1).find(Face) + 1, 15u);
  EXPECT_NE(Line(105).find(Face), std::string_view::npos);
  for (int n = 1; n <= HelpLineCount; ++n) {
    if (n != 1 && n != 105) {
      EXPECT_EQ(Line(n).find(Face), std::string_view::npos) << "line " << n;
    }
  }
}

TEST(HelpText, RuleLinesAreAllDoubleLineCharacters) {
  const std::string rule(HelpLineWidth, DoubleLine);
  EXPECT_EQ(Line(85), rule);
  EXPECT_EQ(Line(100), rule);
  for (int n = 1; n <= HelpLineCount; ++n) {
    if (n != 85 && n != 100) {
      EXPECT_EQ(Line(n).find(DoubleLine), std::string_view::npos) << "line " << n;
    }
  }
}

TEST(HelpText, SeparatingLinesAreBlank) {
  for (const int n : {2, 9, 14, 20, 24, 29, 31, 42, 46, 58, 78, 96, 103, 110}) {
    EXPECT_EQ(LeadingBlanks(Line(n)), Line(n).size()) << "line " << n;
  }
}

struct ProseBlock {
  int first;
  int last;
  std::string_view::size_type blanks;
};

// Every line of a block starts with the block's indentation followed by text,
// so that a paragraph lines up under the heading it continues.
constexpr ProseBlock ProseBlocks[] = {
    {3, 8, 1},    {11, 13, 14}, {16, 19, 4}, {26, 28, 4},  {33, 41, 4},  {44, 45, 4},
    {48, 57, 16}, {60, 77, 5},  {80, 84, 1}, {86, 95, 1},  {97, 99, 1},  {101, 102, 1},
    {104, 109, 1}, {111, 111, 1},
};

TEST(HelpText, ProseLinesKeepTheirIndentation) {
  for (const auto& b : ProseBlocks) {
    for (int n = b.first; n <= b.last; ++n) {
      EXPECT_EQ(LeadingBlanks(Line(n)), b.blanks) << "line " << n;
    }
  }
}

// Line 47 breaks "PostScript" after "Post-"; line 48 has to finish the word.
TEST(HelpText, HyphenatedWordIsCompletedOnTheNextLine) {
  EXPECT_EQ(Line(48).substr(16, 6), "Script");
}

}  // namespace
}  // namespace zek

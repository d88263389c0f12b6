/*
 * Checks the PostScript lines written for one piece of text: font, size, position, turn, the
 * string itself and the turn back. Each call of the helper uses a writer of its own, so nothing
 * remembered from earlier text can change the result. A table of cases compares all six lines,
 * while the later tests look only at the font or position line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "postscript/postscript_writer.h"

namespace zek {
namespace {

// Sets the text into a fresh file (the font by its code) and gives back the lines written.
std::vector<std::string> Emit(std::string_view text, float x, float y, float size, int fontCode, float angle) {
  PostScriptWriter file;
  file.Text(text, {x, y}, {}, angle, size, FontOfCode(fontCode));
  return file.Lines();
}

// The name also becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct TextCase {
  std::string name;
  std::string text;
  float size;
  int fontCode;
  float angle;
  std::vector<std::string> lines;
};

// Shown by name in test reports, instead of as a dump of its bytes.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class EmitTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(EmitTextTest, WritesSixLines) {
  const TextCase& c = GetParam();
  // At 300 dots per inch, 10.5 cm across is dot 1240. Heights are turned over on a page of 29 cm:
  // 20 cm down leaves 9 cm, which is dot 1063.
  EXPECT_EQ(Emit(c.text, 10.5f, 20, c.size, c.fontCode, c.angle), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EmitTextTest,
    ::testing::Values(
        TextCase{"NegativeAngleUndoneByPositive", "K", 12, 4, -45,
                 {"hbf", " 50.0004 ss", " 1240  1063 mt", "-45 rt", "(K)sh", " 45 rt"}},
        TextCase{"AngleOneMeansNinety", "K", 12, 4, 1,
                 {"hbf", " 50.0004 ss", " 1240  1063 mt", " 90 rt", "(K)sh", "-90 rt"}},
        TextCase{"AngleZeroStillTurns", " ", 12, 4, 0,
                 {"hbf", " 50.0004 ss", " 1240  1063 mt", " 0 rt", "( )sh", " 0 rt"}},
        TextCase{"FractionalAngleAndSize", "O", 23.62205f, 4, -15.5f,
                 {"hbf", " 98.42599 ss", " 1240  1063 mt", "-15.5 rt", "(O)sh", " 15.5 rt"}},
        TextCase{"SizeZeroIsTwelve", "K", 0, 4, 2,
                 {"hbf", " 50.0004 ss", " 1240  1063 mt", " 2 rt", "(K)sh", "-2 rt"}},
        TextCase{"FontCodeZeroIsTimesInFull", "K", 12, 0, 2,
                 {"/Times-Roman findfont", " 50.0004 ss", " 1240  1063 mt", " 2 rt", "(K)sh", "-2 rt"}},
        TextCase{"ParenthesesAndBackslashEscaped", "a(b)c\\", 12, 2, 2,
                 {"hf", " 50.0004 ss", " 1240  1063 mt", " 2 rt", "(a\\(b\\)c\\\\)sh", "-2 rt"}}),
    [](const auto& p) { return p.param.name; });

// The codes tried below 2 give Times-Roman written in full, and 14 gives the same font as 2.
TEST(EmitText, FontLineByCode) {
  const std::vector<std::pair<int, std::string>> fonts = {
      {-3, "/Times-Roman findfont"}, {1, "/Times-Roman findfont"}, {2, "hf"},   {3, "hof"},
      {4, "hbf"},                    {5, "hbof"},                  {14, "hf"},  {20, "cf"},
      {21, "cof"},                   {22, "cbf"},                  {23, "cbof"}};
  for (const auto& [code, line] : fonts) {
    EXPECT_EQ(Emit("K", 1, 1, 12, code, 0).front(), line) << code;
  }
}

// The third line holds the position, after those for font and size.
TEST(EmitText, PageCornersMapToTheEdgesOfThePage) {
  EXPECT_EQ(Emit("K", 0, 0, 12, 4, 0)[2], " 0  3425 mt");
  EXPECT_EQ(Emit("K", 21, 29, 12, 4, 0)[2], " 2480  0 mt");
}

}  // namespace
}  // namespace zek

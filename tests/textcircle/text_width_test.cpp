#include "textcircle/text_width.h"

#include <gtest/gtest.h>

#include <string>


namespace zek {
namespace {

struct WidthCase {
  std::string text;
  float size;
  int fontCode;
  float centimetres;
  size_t tones;  // unlisted characters, each a warning tone where the drawing is shown
};

void PrintTo(const WidthCase& c, std::ostream* out) {
  *out << '"' << c.text << "\" at " << c.size << " pt, font code " << c.fontCode;
}

class TextWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(TextWidthTest, MeasuresInCentimetresAndCountsEachUnlistedCharacter) {
  const WidthCase& c = GetParam();
  const MeasuredText measured = TextWidth(c.size, c.text, c.fontCode);
  EXPECT_FLOAT_EQ(measured.Cm, c.centimetres) << c.text;
  EXPECT_EQ(static_cast<size_t>(measured.Unlisted), c.tones) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextWidthTest,
    ::testing::Values(WidthCase{"", 12, 4, 0, 0},
                      // Bold for every code but 2 and 14, which measure regular.
                      WidthCase{"LOGO", 12, 4, 1.24875f, 0}, WidthCase{"LOGO", 12, 0, 1.24875f, 0},
                      WidthCase{"LOGO", 12, 1, 1.24875f, 0}, WidthCase{"LOGO", 12, 3, 1.24875f, 0},
                      WidthCase{"LOGO", 12, 5, 1.24875f, 0}, WidthCase{"LOGO", 12, 20, 1.24875f, 0},
                      WidthCase{"LOGO", 12, 2, 1.22625f, 0}, WidthCase{"LOGO", 12, 14, 1.22625f, 0},
                      WidthCase{"LOGO", 24, 4, 2.4975f, 0},
                      WidthCase{"M", 12, 4, 0.35375f, 0}, WidthCase{"m", 12, 4, 0.3775f, 0},
                      // A backslash is listed with no width; braces and the like are not listed.
                      WidthCase{"\\", 12, 4, 0, 0}, WidthCase{"I\\I", 12, 4, 0.2375f, 0},
                      WidthCase{"{", 12, 4, 0.4f, 1}, WidthCase{"{", 6, 2, 0.2f, 1},
                      WidthCase{"{|~", 12, 4, 1.2f, 3}, WidthCase{"A\x80" "A", 24, 4, 2.025f, 1},
                      WidthCase{"{|", 0, 4, 0, 2}));

}  // namespace
}  // namespace zek

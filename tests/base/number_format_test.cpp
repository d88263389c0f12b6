#include "base/number_format.h"

#include <gtest/gtest.h>

namespace zek {
namespace {

TEST(NumberItem, FollowsTheTableOfForms) {
  const struct {
    float value;
    const char* item;
  } cases[] = {
      {0.0f, " 0 "},          {-0.0f, " 0 "},           {6.0f, " 6 "},
      {-90.0f, "-90 "},       {0.5f, " .5 "},           {-0.05f, "-.05 "},
      {12 * 4.1667f, " 50.0004 "}, {123.4567f, " 123.4567 "}, {-93.456789f, "-93.45679 "},
      {1234567.0f, " 1234567 "}, {12345678.0f, " 1.234568E+07 "}, {0.0000001f, " .0000001 "},
      {0.01234567f, " 1.234567E-02 "}, {16.0f / 63, " .2539683 "}, {32.0f / 63, " .5079365 "},
      {0.6f, " .6 "},         {9999999.0f, " 9999999 "}, {10000000.0f, " 1E+07 "},
      {9999999.5f, " 1E+07 "}, {1e-8f, " 1E-08 "},       {2.5e9f, " 2.5E+09 "},
      {1048576.5f, " 1048577 "},  // a first dropped digit of 5 rounds up, even when exact
  };
  for (const auto& c : cases) EXPECT_EQ(NumberItem(c.value), c.item) << "value " << c.value;
}

TEST(NumberItem, WritesIntegersWhole) {
  EXPECT_EQ(NumberItem(0), " 0 ");
  EXPECT_EQ(NumberItem(3425), " 3425 ");
  EXPECT_EQ(NumberItem(-3), "-3 ");
  EXPECT_EQ(NumberItem(12345678LL), " 12345678 ");
}

TEST(RoundHalfEven, SendsHalvesToTheEvenNeighbour) {
  EXPECT_EQ(RoundHalfEven(0.5), 0);
  EXPECT_EQ(RoundHalfEven(1.5), 2);
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(5.9055), 6);
}

}  // namespace
}  // namespace zek

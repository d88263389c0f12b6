#include "base/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

// The seven digits as printf's exact expansion of the float gives them, the first dropped
// digit of 5 or more rounding up, in NumberItem's forms.
std::string ExpandedItem(float value) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%.120e", std::fabs(static_cast<double>(value)));
  std::string all;
  const char* p = buffer;
  for (; *p != 'e'; ++p)
    if (*p != '.') all += *p;
  int exponent = std::atoi(p + 1);
  std::string digits = all.substr(0, 7);
  if (all[7] >= '5') {
    int i = 6;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0) digits = "1" + digits.substr(0, 6), ++exponent;
    else ++digits[i];
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int n = static_cast<int>(digits.size()), e = exponent - (n - 1);
  std::string out = value < 0 ? "-" : " ";
  if (std::abs(e) <= 7 && n + e <= 7) {
    if (e >= 0) out += digits + std::string(e, '0');
    else if (n + e > 0) out += digits.substr(0, n + e) + "." + digits.substr(n + e);
    else out += "." + std::string(-(n + e), '0') + digits;
  } else {
    out += digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "");
    char power[16];
    std::snprintf(power, sizeof power, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += power;
  }
  return out + ' ';
}

// The digits are worked out in whole numbers for most floats and from printf's expansion
// for the rest: over floats of every binary exponent, both sides of those ranges and the
// subnormals included, they are the expansion's.
TEST(NumberItem, GivesTheExactExpansionsDigitsForEveryExponent) {
  int compared = 0;
  for (std::uint32_t bits = 1; bits < 0x7f800000u; bits += 12289) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (value == std::floor(value) && value < 1e7f) continue;  // written whole
    for (const float signed_value : {value, -value}) {
      ASSERT_EQ(NumberItem(signed_value), ExpandedItem(signed_value)) << "bits " << bits;
      ++compared;
    }
  }
  EXPECT_GT(compared, 200000);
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

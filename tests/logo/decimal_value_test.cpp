// The reading of an option's decimal value, which make, the kit and the web page share.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "logo/option_rules.h"

namespace zek {
namespace {

TEST(DecimalValue, TakesAPointOrADecimalCommaAndRefusesWhatCouldGroupThousands) {
  // A comma with exactly three digits after it is taken only when the whole part is 0, as no
  // grouped thousands begin so: "0,500" is 0.5. Four digits, as in "1,0000", cannot be a group
  // either. Empty text reads as 0.
  const struct {
    const char* value;
    float number;
  } read[] = {{"2,5", 2.5f}, {" 2,5 ", 2.5f}, {",5", 0.5f}, {"-0,125", -0.125f}, {"0,500", 0.5f},
              {"1,0000", 1}, {"12,34", 12.34f}, {"1,5e1", 15}, {"2.5", 2.5f}, {"", 0}};
  for (const auto& c : read) {
    const Result<float> number = ReadDecimal("--radius", c.value, "a number of cm");
    ASSERT_TRUE(number) << c.value << ": " << number.Message();
    EXPECT_FLOAT_EQ(*number, c.number) << c.value;
  }
  // Refused with the plain message: a second separator, a comma without digits, a unit, a space
  // inside.
  for (const char* value : {"1,5,0", "1.5,0", ",", "2,5cm", "1 ,5"}) {
    const Result<float> number = ReadDecimal("--radius", value, "a number of cm");
    ASSERT_FALSE(number) << value;
    EXPECT_EQ(number.Message(), std::string("--radius takes a number of cm, not \"") + value + "\"");
  }
  // Here both readings are possible, so the message spells out each: "1,000" could be 1000 or
  // 1.000.
  for (const auto& [value, whole, decimal] : {std::tuple{"1,000", "1000", "1.000"}, std::tuple{"-12,500", "-12500", "-12.500"}}) {
    const Result<float> number = ReadDecimal("--radius", value, "a number of cm");
    ASSERT_FALSE(number) << value;
    EXPECT_EQ(number.Message(), std::string("--radius takes a number of cm, and \"") + value + "\" could be " + whole +
                                    " or " + decimal + ": write it without the comma, or with a point");
  }
}

}  // namespace
}  // namespace zek

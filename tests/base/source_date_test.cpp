/*
 * Checks the reading of an epoch text into seconds and the writing of seconds as a UTC date in
 * month-day-year order.
 */
#include "base/source_date.h"

#include <gtest/gtest.h>

namespace zek {
namespace {

TEST(SourceDate, ReadsOnlyACountOfSeconds) {
  const struct {
    const char* text;
    bool valid;
    std::int64_t seconds;
  } cases[] = {
      {"0", true, 0},
      {"007", true, 7},
      {"1700000000", true, 1700000000},
      {"253402300799", true, 253402300799},  // the last second of 9999
      {"253402300800", false, 0},
      {"99999999999999999999999", false, 0},
      {"", false, 0},
      {"-1", false, 0},
      {"+1", false, 0},
      {" 1", false, 0},
      {"1 ", false, 0},
      {"1.0", false, 0},
      {"1e3", false, 0},
      {"0x10", false, 0},
      {"abc", false, 0},
  };
  for (const auto& c : cases) {
    // The starting value -5 appears in no case, so a refused text must leave the caller's variable
    // untouched: "1e3" has to return false with seconds still -5.
    std::int64_t seconds = -5;
    EXPECT_EQ(ParseSourceDateEpoch(c.text, seconds), c.valid) << '"' << c.text << '"';
    EXPECT_EQ(seconds, c.valid ? c.seconds : -5) << '"' << c.text << '"';
  }
}

TEST(SourceDate, DatesInUtc) {
  EXPECT_EQ(UtcDate(0), "01-01-1970");
  // A day has 86400 seconds, so 86399 is still the first day and 86400 the next.
  EXPECT_EQ(UtcDate(86399), "01-01-1970");
  EXPECT_EQ(UtcDate(86400), "01-02-1970");
  EXPECT_EQ(UtcDate(951782400), "02-29-2000");
  EXPECT_EQ(UtcDate(833760000), "06-03-1996");
  EXPECT_EQ(UtcDate(253402300799), "12-31-9999");
}

}  // namespace
}  // namespace zek

// The serial write timeout setting: a whole number of milliseconds, else the default.

#include <gtest/gtest.h>

#include <cstdlib>

#include "printing/serial_port.h"

namespace zek {
namespace {

TEST(SerialWriteTimeout, ReadsWholeMillisecondsAndKeepsTheDefaultOtherwise) {
  const struct {
    const char* setting;  // null: unset
    int ms;
  } cases[] = {{nullptr, 3000}, {"", 3000}, {"300", 300}, {"1", 1},     {"0", 3000},
               {"-5", 3000},    {"2.5", 3000}, {"12x", 3000}, {"abc", 3000}, {"99999999999999999999", 3000}};
  for (const auto& c : cases) {
    if (c.setting) {
      setenv("ZEK_LOGO_SERIAL_TIMEOUT", c.setting, 1);
    } else {
      unsetenv("ZEK_LOGO_SERIAL_TIMEOUT");
    }
    EXPECT_EQ(SerialWriteTimeoutMs(), c.ms) << (c.setting ? c.setting : "unset");
  }
  unsetenv("ZEK_LOGO_SERIAL_TIMEOUT");
}

}  // namespace
}  // namespace zek

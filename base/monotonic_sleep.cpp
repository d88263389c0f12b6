#include "base/monotonic_sleep.h"

#include <time.h>

namespace zek {

void SleepUntil(std::chrono::steady_clock::time_point deadline) {
  // steady_clock is CLOCK_MONOTONIC here, so its time points are that clock's readings.
  static_assert(std::chrono::steady_clock::is_steady);
  const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count();
  if (since <= 0) return;
  timespec until{};
  until.tv_sec = static_cast<time_t>(since / 1000000000);
  until.tv_nsec = static_cast<long>(since % 1000000000);
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
}

}  // namespace zek

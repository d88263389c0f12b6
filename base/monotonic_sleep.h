#pragma once
#include <chrono>

namespace zek {

// Sleeps until the monotonic clock (steady_clock) reaches `deadline`, to the microsecond
// rather than the millisecond. A caught signal cuts the sleep short, so that the caller
// can look at it; callers loop until the deadline has passed.
void SleepUntil(std::chrono::steady_clock::time_point deadline);

}  // namespace zek

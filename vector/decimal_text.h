#pragma once
#include <charconv>
#include <cmath>
#include <string>

namespace zek {

// Appends `value` to `out` in plain decimal, rounded to three places (halves away from
// zero), without trailing zeros or a point that nothing follows: 12.5, -0.125, 3, 0. No
// locale, no exponent; a value that is not finite, or too large for its thousandths to
// be counted, is written as 0. The files' numbers are written with it, thousands of
// times a file, so it costs a few nanoseconds.
inline void AppendDecimal(std::string& out, double value) {
  constexpr double kLimit = 9e15;  // thousandths that a long long holds exactly
  double scaled = value * 1000;
  if (!std::isfinite(scaled) || std::fabs(scaled) >= kLimit) scaled = 0;
  long long thousandths = std::llround(scaled);
  char digits[32];
  char* end = digits;
  if (thousandths < 0) {
    *end++ = '-';
    thousandths = -thousandths;
  }
  end = std::to_chars(end, digits + sizeof digits, thousandths / 1000).ptr;
  if (long long fraction = thousandths % 1000; fraction != 0) {
    *end++ = '.';
    *end++ = static_cast<char>('0' + fraction / 100);
    fraction %= 100;
    if (fraction != 0) {
      *end++ = static_cast<char>('0' + fraction / 10);
      if (fraction % 10 != 0) *end++ = static_cast<char>('0' + fraction % 10);
    }
  }
  out.append(digits, end);
}

// "x y", each as AppendDecimal writes it.
inline void AppendPoint(std::string& out, double x, double y) {
  AppendDecimal(out, x);
  out += ' ';
  AppendDecimal(out, y);
}

}  // namespace zek

#pragma once
#include <charconv>
#include <cmath>
#include <string>

namespace zek {

// The files' one form of a decimal number (the PDF's, the SVG's, the print file's):
// appends `value` to `out` in plain decimal, rounded to `places` places (0 to 6; halves
// away from zero), without trailing zeros or a point that nothing follows: 12.5, -0.125,
// 3, 0. No locale, no exponent; a value that is not finite, or too large for its last
// place to be counted, is written as 0. The files' numbers are written with it,
// thousands of times a file, so it costs a few nanoseconds.
inline void AppendDecimal(std::string& out, double value, int places = 3) {
  constexpr double kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
  constexpr long long kUnits[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
  constexpr double kLimit = 9e15;  // units of the last place that a long long holds exactly
  places = places < 0 ? 0 : places > 6 ? 6 : places;
  double scaled = value * kScales[places];
  if (!std::isfinite(scaled) || std::fabs(scaled) >= kLimit) scaled = 0;
  long long units = std::llround(scaled);
  char digits[40];
  char* end = digits;
  if (units < 0) {
    *end++ = '-';
    units = -units;
  }
  const long long unit = kUnits[places];
  end = std::to_chars(end, digits + sizeof digits, units / unit).ptr;
  if (long long fraction = units % unit; fraction != 0) {
    *end++ = '.';
    for (long long place = unit / 10; fraction != 0; place /= 10) {
      *end++ = static_cast<char>('0' + fraction / place);
      fraction %= place;
    }
  }
  out.append(digits, end);
}

// "x y", each as AppendDecimal writes it.
inline void AppendPoint(std::string& out, double x, double y, int places = 3) {
  AppendDecimal(out, x, places);
  out += ' ';
  AppendDecimal(out, y, places);
}

// AppendDecimal's text alone.
inline std::string DecimalText(double value, int places = 3) {
  std::string out;
  AppendDecimal(out, value, places);
  return out;
}

}  // namespace zek

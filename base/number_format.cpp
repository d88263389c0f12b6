#include "base/number_format.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace zek {

long long RoundHalfEven(double value) { return std::llrint(value); }

namespace {

__extension__ typedef unsigned __int128 Wide;

// The decimal digits of `n`.
std::string DigitsOf(Wide n) {
  char buffer[40];
  char* end = buffer + sizeof buffer;
  char* p = end;
  do {
    *--p = static_cast<char>('0' + static_cast<int>(n % 10));
    n /= 10;
  } while (n != 0);
  return std::string(p, end);
}

// At least the first eight significant digits of the exact value of `magnitude`, a
// positive float's, and in `exponent` the power of ten of the first.
std::string LeadingDigits(double magnitude, int& exponent) {
  // A float is a whole number of at most 24 bits times a power of two, whole * 2^shift.
  int binaryExponent = 0;
  const double fraction = std::frexp(magnitude, &binaryExponent);
  const auto whole = static_cast<Wide>(std::ldexp(fraction, 24));
  const int shift = binaryExponent - 24;
  // Most values are whole * 5^k / 10^k, or whole * 2^shift, within 128 bits: their digits
  // are those of a whole number (2^24 * 5^44 < 2^128).
  if (shift >= -44 && shift <= 103) {
    Wide n = whole;
    int places = 0;  // digits after the decimal point
    if (shift >= 0) {
      n <<= shift;
    } else {
      for (places = 0; places < -shift; ++places) n *= 5;
    }
    std::string digits = DigitsOf(n);
    exponent = static_cast<int>(digits.size()) - 1 - places;
    if (digits.size() < 8) digits.append(8 - digits.size(), '0');
    return digits;
  }
  // The others from printf's exact expansion: that of a float is at most about 112
  // significant digits, so 120 reproduce it without any rounding of their own.
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%.120e", magnitude);
  std::string digits;
  const char* p = buffer;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  exponent = std::atoi(p + 1);
  return digits;
}

}  // namespace

std::string NumberItem(long long value) {
  std::string out = value < 0 ? "-" : " ";
  const unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value) : value;
  out += std::to_string(magnitude);
  out += ' ';
  return out;
}

std::string NumberItem(float value) {
  if (std::isnan(value)) return " NaN ";
  const bool negative = value < 0;
  const double magnitude = std::fabs(static_cast<double>(value));
  if (std::isinf(magnitude)) return negative ? "-Inf " : " Inf ";
  std::string out = negative ? "-" : " ";
  if (magnitude == std::floor(magnitude) && magnitude < 1e7) {
    out += std::to_string(static_cast<long long>(magnitude));
    return out + ' ';
  }

  // Seven significant digits of the exact binary value, rounded with a first dropped
  // digit of 5 or more going up.
  int exponent = 0;  // power of ten of the first digit
  const std::string all = LeadingDigits(magnitude, exponent);
  std::string digits = all.substr(0, 7);
  if (all[7] >= '5') {
    int i = 6;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0) {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    } else {
      ++digits[i];
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  const int n = static_cast<int>(digits.size());
  const int e = exponent - (n - 1);  // power of ten of the last digit
  if (std::abs(e) <= 7 && n + e <= 7) {
    if (e >= 0) {
      out += digits + std::string(e, '0');
    } else if (n + e > 0) {
      out += digits.substr(0, n + e) + "." + digits.substr(n + e);
    } else {
      out += "." + std::string(-(n + e), '0') + digits;
    }
  } else {
    out += digits[0];
    if (n > 1) out += "." + digits.substr(1);
    char power[16];
    std::snprintf(power, sizeof power, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += power;
  }
  return out + ' ';
}

bool ParseNumber(std::string_view text, float& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  value = 0;
  if (text.empty()) return true;
  size_t i = 0;
  auto digits = [&] {
    const size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - start;
  };
  if (text[i] == '+' || text[i] == '-') ++i;
  size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  if (i != text.size()) return false;
  const std::string copy(text);
  errno = 0;
  const double v = std::strtod(copy.c_str(), nullptr);
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
  value = static_cast<float>(v);
  return true;
}

}  // namespace zek

#pragma once
#include <charconv>
#include <cstdio>
#include <system_error>

namespace zek {

// std::to_chars of `value` in fixed form with `decimals` digits after the point. The
// static site's compiler has a C++ library without the floating-point to_chars; there the
// same digits come from snprintf, whose C library knows no locale but "C", so that the
// point is always a point. The program itself uses to_chars, which no locale touches.
inline std::to_chars_result FixedChars(char* first, char* last, double value, int decimals) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
  const int length = std::snprintf(first, static_cast<size_t>(last - first), "%.*f", decimals, value);
  if (length < 0 || length >= last - first) return {last, std::errc::value_too_large};
  return {first + length, std::errc()};
#else
  return std::to_chars(first, last, value, std::chars_format::fixed, decimals);
#endif
}

}  // namespace zek

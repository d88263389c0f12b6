#pragma once
#include <string>
#include <string_view>

namespace zek {

// The one text form of a number, for the console and for the PostScript files: a sign
// position ("-" or a blank), at most 7 significant digits with no zero before the point,
// exponent form ("1.234568E+07") where fixed form would need more, and one trailing blank.
std::string NumberItem(float value);
std::string NumberItem(long long value);
inline std::string NumberItem(int value) { return NumberItem(static_cast<long long>(value)); }

// Nearest whole number, halves to the even neighbour, as the files and pixels use it.
long long RoundHalfEven(double value);

// Parses a typed number: optional sign, digits with an optional point, an optional
// exponent; blanks around it are allowed. Empty text is 0. Values beyond single
// precision, "nan", "inf" and hexadecimal are not numbers (false).
bool ParseNumber(std::string_view text, float& value);

}  // namespace zek

#pragma once
#include <string>

namespace zek {

// The one text form of a number, for the console and for the PostScript files: a sign
// position ("-" or a blank), at most 7 significant digits with no zero before the point,
// exponent form ("1.234568E+07") where fixed form would need more, and one trailing blank.
std::string NumberItem(float value);
std::string NumberItem(long long value);
inline std::string NumberItem(int value) { return NumberItem(static_cast<long long>(value)); }

// Nearest whole number, halves to the even neighbour, as the files and pixels use it.
long long RoundHalfEven(double value);

}  // namespace zek

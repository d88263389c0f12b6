#pragma once
#include <string>
#include <vector>

#include "logo/logo_options.h"

namespace zek {

// What print shops ask of the smallest parts of a printed logo: capitals at least
// 1.5 mm tall (about 6 pt type), and nothing narrower than 0.25 mm.
inline constexpr double SmallestCapitalsMm = 1.5;
inline constexpr double NarrowestElementMm = 0.25;

// The warnings for a logo too small to print well, one line each without the program's
// name: the size of the part that falls short, and the radius from which it would not
// ("the wording's capitals are 0.9 mm tall; print shops ask for 1.5 mm, from radius
// 1.3 cm"). None for a logo large enough. The parts measured are the wording's capitals
// and its thinnest strokes, and the separator dots; of the mark, the monogram's letters
// and its thinnest strokes. The version does not change them.
std::vector<std::string> PrintSizeWarnings(const LogoOptions& options);

}  // namespace zek

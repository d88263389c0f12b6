#pragma once
#include <array>
#include <string_view>
namespace zek {
inline constexpr int HelpLineCount = 111;
inline constexpr int HelpLineWidth = 55;
// Lines 1..111 are HelpText[0..110]; single-byte characters of the screen's code page (CP437).
extern const std::array<std::string_view, HelpLineCount> HelpText;
}

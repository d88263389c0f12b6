#pragma once
#include <optional>
namespace zek {
// Advance width in millimetres at 12 points, or nothing for an unlisted character
// (codes outside 32..122). Font codes 2 and 14 use the regular table, every other code the bold one.
std::optional<float> CharacterWidth(int fontCode, unsigned char ch);
inline constexpr float UnlistedCharacterWidth = 4.0f;
}

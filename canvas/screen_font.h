#pragma once
#include <array>
#include <cstdint>

namespace zek {

// The 8 x 16 screen font, one glyph per CP437 code; each row a byte, bit 7 the leftmost
// pixel. Made at build time from a console font package (see tools/make_font_table.cpp).
using Glyph = std::array<std::uint8_t, 16>;
extern const std::array<Glyph, 256> ScreenFont;

}  // namespace zek

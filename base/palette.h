#pragma once
#include <array>
#include <cstdint>

namespace zek {

// The palette's indices by name, for the screens' colour arguments.
enum PaletteColour : int {
  PaletteBlack,
  PaletteBlue,
  PaletteGreen,
  PaletteCyan,
  PaletteRed,
  PaletteMagenta,
  PaletteBrown,
  PaletteLightGrey,
  PaletteDarkGrey,
  PaletteLightBlue,
  PaletteLightGreen,
  PaletteLightCyan,
  PaletteLightRed,
  PaletteLightMagenta,
  PaletteYellow,
  PaletteWhite,
};

// Added to a foreground on the text screen, makes it blink.
inline constexpr int PaletteBlinking = 16;

struct Rgb {
  std::uint8_t r, g, b;
};

// The 16-colour screen palette; screenshots and the window use these exact values.
inline constexpr std::array<Rgb, 16> Palette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

}  // namespace zek

#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/graphics_screen.h"
#include "canvas/text_screen.h"

namespace zek {

// A picture of a screen in palette indices, for screenshots.
struct IndexedImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
};

IndexedImage GraphicsImage(const GraphicsScreen& screen);
// The text screen drawn with the screen font, 640 x 400 (blinking cells shown lit).
IndexedImage TextImage(const TextScreen& screen);
// The picture as a palette PNG in the screen palette, handed to `write` piece by piece;
// false when `write` stopped it by giving false (EncodePng, png/png_encoder.h).
[[nodiscard]] bool EncodeScreenPng(const IndexedImage& image, const std::function<bool(std::string_view)>& write);

// The text grid as UTF-8, one row a line, every row its full width.
std::string GraphicsScreenText(const GraphicsScreen& screen);
std::string TextScreenText(const TextScreen& screen);

}  // namespace zek

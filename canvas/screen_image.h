#pragma once
#include <cstdint>
#include <string>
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
// Writes a palette PNG in the screen palette through FileReplacement, so that a failure
// leaves an earlier file as it was; throws FatalError naming the file and the reason.
void WritePng(const std::string& path, const IndexedImage& image);

// The text grid as UTF-8, one row a line, every row its full width.
std::string GraphicsScreenText(const GraphicsScreen& screen);
std::string TextScreenText(const TextScreen& screen);

}  // namespace zek

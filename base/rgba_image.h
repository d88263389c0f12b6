#pragma once
#include <cstdint>
#include <vector>

namespace zek {

// A picture in 8-bit red, green, blue and alpha (not premultiplied), row by row from the
// top, four bytes a pixel: what the window back end shows as the window's icon.
struct RgbaImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
};

}  // namespace zek

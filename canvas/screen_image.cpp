/*
 * Turns the two in-memory screens into pictures and into text. A graphics screen's pixels are
 * taken over as they are and a text screen's cells are drawn with the screen font; both give rows
 * of one palette index a byte, which EncodeScreenPng packs two to a byte for the PNG encoder. The
 * text functions walk the character grids row by row instead and turn each CP437 code into UTF-8.
 */
#include "canvas/screen_image.h"

#include <cstddef>
#include <string_view>

#include "base/cp437.h"
#include "base/palette.h"
#include "canvas/screen_font.h"
#include "png/png_encoder.h"

namespace zek {

IndexedImage GraphicsImage(const GraphicsScreen& screen) {
  IndexedImage image{GraphicsScreen::Width, GraphicsScreen::Height, {}};
  image.pixels.assign(screen.Data(), screen.Data() + GraphicsScreen::Width * GraphicsScreen::Height);
  return image;
}

IndexedImage TextImage(const TextScreen& screen) {
  constexpr int kCellWidth = 8, kCellHeight = 16;
  IndexedImage image{TextScreen::Columns * kCellWidth, TextScreen::Rows * kCellHeight, {}};
  image.pixels.assign(image.width * image.height, 0);
  for (int row = 1; row <= TextScreen::Rows; ++row) {
    for (int column = 1; column <= TextScreen::Columns; ++column) {
      const TextCell& cell = screen.At(row, column);
      const Glyph& glyph = ScreenFont[cell.character];
      // Cells count from 1 and pixels from 0: row 2, column 3 with j = 5 and i = 1 lands on 21 *
      // 640 + 17 = 13457. The mask with 15 keeps a colour within four bits.
      for (int j = 0; j < kCellHeight; ++j)
        for (int i = 0; i < kCellWidth; ++i)
          image.pixels[((row - 1) * kCellHeight + j) * image.width + (column - 1) * kCellWidth + i] =
              static_cast<std::uint8_t>((glyph[j] & (0x80 >> i)) ? (cell.foreground & 15) : (cell.background & 15));
    }
  }
  return image;
}

bool EncodeScreenPng(const IndexedImage& image, const std::function<bool(std::string_view)>& write) {
  // Sixteen colours fit in four bits a pixel; with the fastest compression, writing the
  // picture costs less than drawing it.
  PngFormat format;
  format.width = image.width;
  format.height = image.height;
  format.pixels = PngFormat::Pixels::Palette4;
  format.compression = PngFormat::Compression::NoneFastest;
  for (const auto& colour : Palette) format.palette.push_back({colour.r, colour.g, colour.b});
  const auto packRows = [&image](int) {
    return [&image](int top, int rows, std::uint8_t* out, std::size_t stride) {
      for (int y = top; y < top + rows; ++y, out += stride) {
        const std::uint8_t* source = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
        // The left pixel takes the high half of the byte, so indices 3 and 10 become 0x3A; an odd
        // width leaves the last low half 0.
        for (int x = 0; x < image.width; x += 2)
          out[x / 2] = static_cast<std::uint8_t>((source[x] & 15) << 4 | (x + 1 < image.width ? source[x + 1] & 15 : 0));
      }
    };
  };
  return EncodePng(format, packRows, write);
}

std::string GraphicsScreenText(const GraphicsScreen& screen) {
  std::string out;
  for (int row = 1; row <= GraphicsScreen::TextRows; ++row) {
    for (int column = 1; column <= GraphicsScreen::TextColumns; ++column)
      out += Cp437ToUtf8(screen.CellCharacter(row, column));
    out += '\n';
  }
  return out;
}

std::string TextScreenText(const TextScreen& screen) {
  std::string out;
  for (int row = 1; row <= TextScreen::Rows; ++row) {
    for (int column = 1; column <= TextScreen::Columns; ++column) out += Cp437ToUtf8(screen.At(row, column).character);
    out += '\n';
  }
  return out;
}

}  // namespace zek

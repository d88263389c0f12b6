/*
 * Turns the program's two kinds of screen into pictures or plain text. The image functions give
 * one byte a pixel, row after row, each a colour number; WritePng keeps the low four bits of each,
 * packs them two to a byte and writes them with the shared palette. The text functions walk the
 * same screens cell by cell and give UTF-8 lines.
 */
#include "platform/screen_image.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/cp437.h"
#include "platform/palette.h"
#include "platform/screen_font.h"

namespace zek {

namespace {

constexpr int kCompressionLevel = 1;

}  // namespace

IndexedImage GraphicsImage(const GraphicsScreen& screen) {
  IndexedImage image{GraphicsScreen::Width, GraphicsScreen::Height, {}};
  image.pixels.assign(screen.Data(), screen.Data() + GraphicsScreen::Width * GraphicsScreen::Height);
  return image;
}

// Each character cell becomes 8 by 16 pixels. Cells count from 1 and pixels from 0, so the cell at
// row 2, column 3 has its top left pixel at x 16, y 16. Bit 0x80 of a glyph's byte is the leftmost
// pixel: 0xC0 gives two foreground pixels, then six of background.
IndexedImage TextImage(const TextScreen& screen) {
  constexpr int kCellWidth = 8, kCellHeight = 16;
  IndexedImage image{TextScreen::Columns * kCellWidth, TextScreen::Rows * kCellHeight, {}};
  image.pixels.assign(image.width * image.height, 0);
  for (int row = 1; row <= TextScreen::Rows; ++row) {
    for (int column = 1; column <= TextScreen::Columns; ++column) {
      const TextCell& cell = screen.At(row, column);
      const Glyph& glyph = ScreenFont[cell.character];
      for (int j = 0; j < kCellHeight; ++j)
        for (int i = 0; i < kCellWidth; ++i)
          image.pixels[((row - 1) * kCellHeight + j) * image.width + (column - 1) * kCellWidth + i] =
              static_cast<std::uint8_t>((glyph[j] & (0x80 >> i)) ? (cell.foreground & 15) : (cell.background & 15));
    }
  }
  return image;
}

void WritePng(const std::string& path, const IndexedImage& image) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) throw std::runtime_error("cannot create " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("cannot write " + path);
  }
  // libpng reports a failure by jumping back to this point, so it has to be set before the first
  // call that writes.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot write " + path);
  }
  png_init_io(png, file.get());
  // Sixteen colours fit in four bits a pixel; with the fastest compression, writing the
  // picture costs less than drawing it.
  png_set_IHDR(png, info, image.width, image.height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, kCompressionLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_color colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = {Palette[i].r, Palette[i].g, Palette[i].b};
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  // An odd width rounds up: 5 pixels take 3 bytes.
  std::vector<png_byte> row((image.width + 1) / 2);
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* source = image.pixels.data() + y * image.width;
    for (int x = 0; x < image.width; ++x) {
      const png_byte index = source[x] & 15;
      // The even pixel overwrites what the row before left in the byte, and the odd one joins it:
      // colours 3 and 10 give 0x3A.
      row[x / 2] = x % 2 == 0 ? static_cast<png_byte>(index << 4) : static_cast<png_byte>(row[x / 2] | index);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // The result of closing the file is discarded, so this flush is where a full disk can still be
  // reported.
  if (std::fflush(file.get()) != 0) throw std::runtime_error("cannot write " + path);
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

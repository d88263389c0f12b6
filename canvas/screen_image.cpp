#include "canvas/screen_image.h"

#include <png.h>

#include <memory>
#include <vector>

#include "base/cp437.h"
#include "base/failure.h"
#include "files/file_replacement.h"
#include "base/palette.h"
#include "canvas/screen_font.h"

namespace zek {

namespace {

constexpr int kCompressionLevel = 1;

}  // namespace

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
      for (int j = 0; j < kCellHeight; ++j)
        for (int i = 0; i < kCellWidth; ++i)
          image.pixels[((row - 1) * kCellHeight + j) * image.width + (column - 1) * kCellWidth + i] =
              static_cast<std::uint8_t>((glyph[j] & (0x80 >> i)) ? (cell.foreground & 15) : (cell.background & 15));
    }
  }
  return image;
}

namespace {

// libpng reports through these; the failure itself is told once, by WritePng.
[[noreturn]] void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

void WritePngBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<FileReplacement*>(png_get_io_ptr(png))->Write({reinterpret_cast<const char*>(data), length});
}
void FlushPng(png_structp) {}

}  // namespace

void WritePng(const std::string& path, const IndexedImage& image) {
  const std::unique_ptr<FileReplacement> file = FileReplacement::Create(path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw FatalError("Cannot write " + path + ": out of memory");
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw FatalError("Cannot write " + path + ": the picture could not be encoded");
  }
  png_set_write_fn(png, file.get(), WritePngBytes, FlushPng);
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
  std::vector<png_byte> row((image.width + 1) / 2);
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* source = image.pixels.data() + y * image.width;
    for (int x = 0; x < image.width; ++x) {
      const png_byte index = source[x] & 15;
      row[x / 2] = x % 2 == 0 ? static_cast<png_byte>(index << 4) : static_cast<png_byte>(row[x / 2] | index);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  file->Commit();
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

#include "png/png_encoder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/pictures.h"
#include "tests/support/run_program.h"

namespace zek {
namespace {

// A picture in the format's raw rows: wide flat areas, as drawings have, crossed by
// edges and a band of noise, so that every filter and code path has work.
std::vector<std::uint8_t> Picture(const PngFormat& format) {
  const std::size_t rowBytes = PngRowBytes(format);
  std::vector<std::uint8_t> rows(rowBytes * static_cast<std::size_t>(format.height));
  std::uint32_t noise = 12345;
  for (int y = 0; y < format.height; ++y)
    for (std::size_t i = 0; i < rowBytes; ++i) {
      noise = noise * 1103515245 + 12345;
      const bool noisy = y % 97 < 5;
      const auto x = static_cast<int>(i);
      rows[y * rowBytes + i] = static_cast<std::uint8_t>(noisy ? noise >> 24 : ((x / 40 + y / 30) % 3) * 70 + (i % 4));
    }
  return rows;
}

PngBandFillers CopiesOf(const std::vector<std::uint8_t>& picture, const PngFormat& format) {
  const std::size_t rowBytes = PngRowBytes(format);
  return [&picture, rowBytes](int) {
    return [&picture, rowBytes](int top, int rows, std::uint8_t* out, std::size_t stride) {
      for (int r = 0; r < rows; ++r)
        std::memcpy(out + r * stride, picture.data() + (top + r) * rowBytes, rowBytes);
    };
  };
}

std::string Encode(const PngFormat& format, const std::vector<std::uint8_t>& picture, const PngEncoding& encoding) {
  std::string file;
  const bool whole = EncodePng(format, CopiesOf(picture, format),
                               [&file](std::string_view bytes) {
                                 file.append(bytes);
                                 return true;
                               },
                               encoding);
  EXPECT_TRUE(whole);
  return file;
}

// The file read back by libpng as RGBA, which a palette picture is expanded to.
std::vector<std::uint8_t> Decoded(const std::string& file, const PngFormat& format) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) throw std::runtime_error(image.message);
  EXPECT_EQ(static_cast<int>(image.width), format.width);
  EXPECT_EQ(static_cast<int>(image.height), format.height);
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) throw std::runtime_error(image.message);
  return rgba;
}

std::vector<std::uint8_t> AsRgba(const std::vector<std::uint8_t>& picture, const PngFormat& format) {
  if (format.pixels == PngFormat::Pixels::Rgba8) return picture;
  std::vector<std::uint8_t> rgba;
  const std::size_t rowBytes = PngRowBytes(format);
  for (int y = 0; y < format.height; ++y)
    for (int x = 0; x < format.width; ++x) {
      const std::uint8_t pair = picture[y * rowBytes + x / 2];
      const auto& colour = format.palette[x % 2 == 0 ? pair >> 4 : pair & 15];
      rgba.insert(rgba.end(), {colour[0], colour[1], colour[2], 255});
    }
  return rgba;
}

PngFormat PaletteFormat(int width, int height) {
  PngFormat format;
  format.width = width;
  format.height = height;
  format.pixels = PngFormat::Pixels::Palette4;
  format.compression = PngFormat::Compression::NoneFastest;
  for (int i = 0; i < 16; ++i)
    format.palette.push_back({static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i * 9), 7});
  return format;
}

PngFormat RgbaFormat(int width, int height) {
  PngFormat format;
  format.width = width;
  format.height = height;
  format.dotsPerInch = 300;
  return format;
}

// Whatever the number of threads and the size of the bands, libpng reads back the very
// pixels, and the number of threads never changes a byte. The larger pictures are cut
// into several stripes, each deflated on its own.
TEST(PngEncoder, ReadsBackTheSamePixelsOnAnyNumberOfThreads) {
  const struct {
    const char* what;
    PngFormat format;
    std::size_t bandBytes;
  } cases[] = {
      {"one pixel", RgbaFormat(1, 1), 256 << 10},
      {"rgba, bands of one row", RgbaFormat(301, 37), 1},
      {"rgba, several stripes", RgbaFormat(1203, 1801), 100000},
      {"rgba, a band of a whole stripe", RgbaFormat(1000, 1000), 8 << 20},
      {"palette, odd width", PaletteFormat(641, 480), 256 << 10},
      {"palette, several stripes", PaletteFormat(4001, 1500), 5000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> picture = Picture(c.format);
    const std::string alone = Encode(c.format, picture, {1, c.bandBytes});
    EXPECT_EQ(Decoded(alone, c.format), AsRgba(picture, c.format));
    EXPECT_EQ(Encode(c.format, picture, {7, c.bandBytes}), alone);
    EXPECT_EQ(Encode(c.format, picture, {0, c.bandBytes}), alone);
  }
}

// pngcheck, which checks every chunk's CRC and the deflate stream's checksum, passes the
// file, and it is about as small as libpng would make it with the same settings.
TEST(PngEncoder, PassesPngcheckAndIsAsSmallAsOneStream) {
  const PngFormat format = RgbaFormat(1500, 1400);
  const std::vector<std::uint8_t> picture = Picture(format);
  const std::string file = Encode(format, picture, {});
  const std::string oneStripe = Encode(format, picture, {1, 64 << 20});
  EXPECT_LT(static_cast<double>(file.size()), static_cast<double>(oneStripe.size()) * 1.01);
  if (!test::HaveTool("pngcheck")) GTEST_SKIP() << "pngcheck is not installed";
  const test::TempFolder folder;
  std::ofstream(folder / "p.png", std::ios::binary) << file;
  std::string output;
  EXPECT_EQ(test::RunCommand("pngcheck -v " + (folder / "p.png").string(), &output), 0) << output;
}

// A filler that fails ends the encoding with its exception, on the caller's thread; a
// sink that stops it (a full disk) is given no more bytes. No thread is left behind.
TEST(PngEncoder, AFailureOfFillerOrSinkEndsTheEncoding) {
  const PngFormat format = RgbaFormat(1000, 2000);
  const PngBandFillers failing = [](int) {
    return [](int top, int, std::uint8_t*, std::size_t) {
      if (top > 900) throw std::runtime_error("no memory for the band");
    };
  };
  EXPECT_THROW((void)EncodePng(format, failing, [](std::string_view) { return true; }, {4, 100000}),
               std::runtime_error);
  const std::vector<std::uint8_t> picture = Picture(format);
  std::size_t written = 0;
  int afterFull = 0;
  const PngByteSink full = [&written, &afterFull](std::string_view bytes) {
    if (written > 1000) ++afterFull;
    written += bytes.size();
    return written <= 1000;
  };
  EXPECT_FALSE(EncodePng(format, CopiesOf(picture, format), full, {4, 100000}));
  EXPECT_EQ(afterFull, 0);
}

// Several pictures encoded at once, as several requests would, come out as each alone.
TEST(PngEncoder, EncodesOnSeveralThreadsAtOnce) {
  const PngFormat format = RgbaFormat(900, 1300);
  const std::vector<std::uint8_t> picture = Picture(format);
  const std::string alone = Encode(format, picture, {1, 50000});
  std::vector<std::string> files(6);
  std::vector<std::thread> threads;
  for (std::string& file : files)
    threads.emplace_back([&] { file = Encode(format, picture, {3, 50000}); });
  for (std::thread& thread : threads) thread.join();
  for (const std::string& file : files) EXPECT_EQ(file, alone);
}

}  // namespace
}  // namespace zek

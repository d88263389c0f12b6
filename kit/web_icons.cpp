#include "kit/web_icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "png/png_encoder.h"

namespace zek {

Result<std::string> FaviconIco(const LogoOptions& mark, const RenderSettings& settings) {
  static constexpr std::array<int, 3> kSizes = {16, 32, 48};
  return IconFile(mark, settings, kSizes);
}

Result<std::string> MaskableIcon(const LogoOptions& mark, int size) {
  // The launchers' safe zone is the circle of 80 % of the icon's width about its centre:
  // the mark's picture at a resolution that puts its farthest ink on that circle, from a
  // picture at 100 dpi that gives that ink's distance from the centre in inches.
  constexpr int kProbeDpi = 100;
  const Result<RgbaImage> probe = RenderLogoPixels(mark, kProbeDpi);
  if (!probe) return probe.Failure();
  double farthest = 0;
  for (int y = 0; y < probe->height; ++y)
    for (int x = 0; x < probe->width; ++x)
      if (probe->pixels[(static_cast<size_t>(y) * probe->width + x) * 4 + 3] != 0)
        farthest = std::max(farthest, std::hypot(x + 0.5 - probe->width / 2.0, y + 0.5 - probe->height / 2.0));
  // A pixel's half diagonal more, for the ink that the probe's pixels round away.
  const double inches = (farthest + 0.71) / kProbeDpi;
  const int dpi = std::max(1, static_cast<int>(std::floor(0.4 * size / inches)));
  const Result<RgbaImage> picture = RenderLogoPixels(mark, dpi);
  if (!picture) return picture.Failure();
  const RgbaImage& inner = *picture;
  if (inner.width > size || inner.height > size) return Fault{"the mark does not fit in the icon"};
  // The mark over white, centred.
  std::vector<std::uint8_t> pixels(static_cast<size_t>(size) * size * 4, 255);
  const int left = (size - inner.width) / 2, top = (size - inner.height) / 2;
  for (int y = 0; y < inner.height; ++y)
    for (int x = 0; x < inner.width; ++x) {
      const std::uint8_t* from = &inner.pixels[(static_cast<size_t>(y) * inner.width + x) * 4];
      std::uint8_t* to = &pixels[(static_cast<size_t>(y + top) * size + x + left) * 4];
      for (int c = 0; c < 3; ++c) to[c] = static_cast<std::uint8_t>((from[c] * from[3] + 255 * (255 - from[3]) + 127) / 255);
    }
  PngFormat format;
  format.width = format.height = size;
  format.title = "The ZEK mark";
  std::string bytes;
  // The sink never stops the encoding: the bytes stay in memory.
  (void)EncodePng(
      format,
      [&](int) {
        return [&](int firstRow, int rows, std::uint8_t* out, std::size_t stride) {
          for (int r = 0; r < rows; ++r)
            std::memcpy(out + r * stride, &pixels[static_cast<size_t>(firstRow + r) * size * 4],
                        static_cast<size_t>(size) * 4);
        };
      },
      [&bytes](std::string_view piece) {
        bytes.append(piece);
        return true;
      });
  return bytes;
}

std::string WebManifest(const std::string& name, const std::string& themeColour) {
  std::string quoted;
  for (const char c : name) {
    if (c == '"' || c == '\\') quoted += '\\';
    if (static_cast<unsigned char>(c) >= 0x20) quoted += c;
  }
  return "{\n"
         "  \"name\": \"" + quoted + "\",\n"
         "  \"short_name\": \"ZEK\",\n"
         "  \"icons\": [\n"
         "    {\"src\": \"icon-192.png\", \"sizes\": \"192x192\", \"type\": \"image/png\"},\n"
         "    {\"src\": \"icon-512.png\", \"sizes\": \"512x512\", \"type\": \"image/png\"},\n"
         "    {\"src\": \"icon-maskable-512.png\", \"sizes\": \"512x512\", \"type\": \"image/png\", "
         "\"purpose\": \"maskable\"}\n"
         "  ],\n"
         "  \"theme_color\": \"" + themeColour + "\",\n"
         "  \"background_color\": \"#FFFFFF\",\n"
         "  \"display\": \"standalone\"\n"
         "}\n";
}

}  // namespace zek

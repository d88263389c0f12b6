#include "kit/web_icons.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "logo/eps_box.h"
#include "png/png_encoder.h"

namespace zek {

namespace {

// How far the tab icons' mark reaches from their centre, of their width: inside the disc
// of half the width, with a margin that keeps the disc's rim round at 16 pixels.
constexpr double kDiscReach = 0.44;

// The distance of the mark's farthest ink from the centre of its picture, in inches,
// from a picture at 100 dpi.
Result<double> FarthestInk(const LogoOptions& mark) {
  constexpr int kProbeDpi = 100;
  const Result<RgbaImage> probe = RenderLogoPixels(mark, kProbeDpi);
  if (!probe) return probe.Failure();
  double farthest = 0;
  for (int y = 0; y < probe->height; ++y)
    for (int x = 0; x < probe->width; ++x)
      if (probe->pixels[(static_cast<size_t>(y) * probe->width + x) * 4 + 3] != 0)
        farthest = std::max(farthest, std::hypot(x + 0.5 - probe->width / 2.0, y + 0.5 - probe->height / 2.0));
  // A pixel's half diagonal more, for the ink that the probe's pixels round away.
  return (farthest + 0.71) / kProbeDpi;
}

// A square picture of `size` x `size` pixels as a PNG.
std::string EncodedPng(const std::vector<std::uint8_t>& pixels, int size) {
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

// `over` laid centred over the `size` x `size` picture `under` (both RGBA, not
// premultiplied).
void LayOver(std::vector<std::uint8_t>& under, int size, const RgbaImage& over) {
  const int left = (size - over.width) / 2, top = (size - over.height) / 2;
  for (int y = 0; y < over.height; ++y)
    for (int x = 0; x < over.width; ++x) {
      const std::uint8_t* from = &over.pixels[(static_cast<size_t>(y) * over.width + x) * 4];
      std::uint8_t* to = &under[(static_cast<size_t>(y + top) * size + x + left) * 4];
      const int a = from[3], b = to[3] * (255 - a);  // b over 255 * 255
      const int alpha = a * 255 + b;
      if (alpha == 0) continue;
      for (int c = 0; c < 3; ++c)
        to[c] = static_cast<std::uint8_t>((from[c] * a * 255 + to[c] * b + alpha / 2) / alpha);
      to[3] = static_cast<std::uint8_t>((alpha + 127) / 255);
    }
}

}  // namespace

Result<std::string> DiscIcon(const LogoOptions& mark, int size) {
  const Result<double> inches = FarthestInk(mark);
  if (!inches) return inches.Failure();
  // The mark's picture at the size in pixels that puts its farthest ink at the reach, of
  // the icon's parity so that it lies in the middle.
  const double points = LogoCanvas(mark).Width();
  int width = static_cast<int>(std::floor(points * kDiscReach * size / (*inches * 72)));
  if ((size - width) % 2 != 0) --width;
  if (width < 1 || width > size) return Fault{"the mark does not fit in the icon"};
  const Result<RgbaImage> picture = RenderLogoPixels(mark, PngPixels{width, width});
  if (!picture) return picture.Failure();
  // The white disc, its rim smoothed by 4 x 4 samples a pixel.
  std::vector<std::uint8_t> pixels(static_cast<size_t>(size) * size * 4, 255);
  const double centre = size / 2.0, radius = size / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int inside = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          inside += std::hypot(x + (sx + 0.5) / 4 - centre, y + (sy + 0.5) / 4 - centre) <= radius;
      pixels[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<std::uint8_t>((inside * 255 + 8) / 16);
    }
  LayOver(pixels, size, *picture);
  return EncodedPng(pixels, size);
}

Result<std::string> FaviconIco(const LogoOptions& mark) {
  constexpr int kSizes[] = {16, 32, 48};
  return IconFileOf(kSizes, [&mark](int size) { return DiscIcon(mark, size); });
}

Result<std::string> FaviconSvg(const LogoOptions& mark, const std::string& markSvg) {
  const Result<double> inches = FarthestInk(mark);
  if (!inches) return inches.Failure();
  // The drawing's units are points, its picture the mark's square canvas.
  const double width = LogoCanvas(mark).Width();
  const size_t head = markSvg.find("<svg"), headEnd = markSvg.find('>', head), end = markSvg.rfind("</svg>");
  if (head == std::string::npos || headEnd == std::string::npos || end == std::string::npos || end < headEnd)
    return Fault{"the mark's SVG has no svg element"};
  // The title and the description stay first, as screen readers look for them.
  size_t body = markSvg.find("</desc>", headEnd);
  body = body == std::string::npos ? headEnd + 1 : body + 7;
  if (body < markSvg.size() && markSvg[body] == '\n') ++body;
  const double centre = width / 2, scale = kDiscReach * width / (*inches * 72);
  char ground[640];
  std::snprintf(ground, sizeof ground,
                "<style>.ground{display:none}@media (prefers-color-scheme:dark){.ground{display:inline}"
                ".mark{transform:translate(%.3fpx,%.3fpx) scale(%.4f) translate(%.3fpx,%.3fpx)}}</style>\n"
                "<circle class=\"ground\" cx=\"%.3f\" cy=\"%.3f\" r=\"%.3f\" fill=\"#FFFFFF\"/>\n<g class=\"mark\">\n",
                centre, centre, scale, -centre, -centre, centre, centre, centre);
  return markSvg.substr(0, body) + ground + markSvg.substr(body, end - body) + "</g>\n" + markSvg.substr(end);
}

Result<std::string> MaskableIcon(const LogoOptions& mark, int size) {
  // The launchers' safe zone is the circle of 80 % of the icon's width about its centre:
  // the mark's picture at a resolution that puts its farthest ink on that circle.
  const Result<double> inches = FarthestInk(mark);
  if (!inches) return inches.Failure();
  const int dpi = std::max(1, static_cast<int>(std::floor(0.4 * size / *inches)));
  const Result<RgbaImage> picture = RenderLogoPixels(mark, dpi);
  if (!picture) return picture.Failure();
  if (picture->width > size || picture->height > size) return Fault{"the mark does not fit in the icon"};
  // The mark over white, centred.
  std::vector<std::uint8_t> pixels(static_cast<size_t>(size) * size * 4, 255);
  LayOver(pixels, size, *picture);
  return EncodedPng(pixels, size);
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

#include "app/window_icon.h"

#include <algorithm>
#include <cmath>

#include "app/options_dialog.h"
#include "drawing/geometry.h"
#include "logo/composition.h"
#include "platform/headless_backend.h"
#include "platform/palette.h"
#include "platform/services.h"

namespace zek {

namespace {

// The preview page's colour, which becomes transparent.
constexpr int kPageColour = PaletteWhite;
// The largest logo the preview holds, in the middle of the page, for the most pixels.
constexpr float kRadius = 10, kCentreX = 10.5f, kCentreFromTop = 14.5f;

}  // namespace

RgbaImage LogoWindowIcon(int size) {
  // The logo as the preview draws it, without a file and without the page completion.
  LogoOptions options;
  SetLanguage(options, "1");
  options.ColourScheme = LogoColours::Colours;
  options.Radius = kRadius;
  options.CentreX = kCentreX;
  options.CentreY = CentreYFromTop(kCentreFromTop, PageHeight);
  HeadlessBackend backend(true, {});
  Services services(backend);
  services.SetGraphicsMode();
  const PixelBlock cornerBlock = services.Graphics().Save(0, 0, 8, 13);
  DrawGenerationPage(options, services, cornerBlock, nullptr);

  // The preview's pixels are not square: the logo's box is wider in cm across than down.
  const GraphicsScreen& screen = services.Graphics();
  const ScreenPoint centre = PageToScreen({kCentreX, kCentreFromTop});
  const float halfWidth = kRadius * ScreenScaleX + 2, halfHeight = kRadius * ScreenScaleY + 2;
  const float left = centre.x - halfWidth, top = centre.y - halfHeight;
  const float stepX = 2 * halfWidth / size, stepY = 2 * halfHeight / size;

  // Each icon pixel averages the screen pixels it covers: its opacity is the share that is
  // not the page, its colour their mean.
  RgbaImage icon{size, size, std::vector<std::uint8_t>(static_cast<size_t>(size) * size * 4)};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int x1 = static_cast<int>(std::floor(left + x * stepX)), x2 = static_cast<int>(std::floor(left + (x + 1) * stepX));
      const int y1 = static_cast<int>(std::floor(top + y * stepY)), y2 = static_cast<int>(std::floor(top + (y + 1) * stepY));
      int all = 0, ink = 0, r = 0, g = 0, b = 0;
      for (int sy = std::max(y1, 0); sy < std::min(std::max(y2, y1 + 1), GraphicsScreen::Height); ++sy)
        for (int sx = std::max(x1, 0); sx < std::min(std::max(x2, x1 + 1), GraphicsScreen::Width); ++sx) {
          ++all;
          const int colour = screen.At(sx, sy);
          if (colour == kPageColour) continue;
          ++ink;
          r += Palette[colour].r, g += Palette[colour].g, b += Palette[colour].b;
        }
      std::uint8_t* out = &icon.pixels[(static_cast<size_t>(y) * size + x) * 4];
      if (ink == 0) continue;
      out[0] = static_cast<std::uint8_t>(r / ink);
      out[1] = static_cast<std::uint8_t>(g / ink);
      out[2] = static_cast<std::uint8_t>(b / ink);
      out[3] = static_cast<std::uint8_t>(255 * ink / all);
    }
  }
  return icon;
}

}  // namespace zek

#include "cli/window_icon.h"

#include "drawing/geometry.h"
#include "logo/option_rules.h"
#include "logo/render.h"

namespace zek {

namespace {

// At this radius the logo's box (the EPS box) is 72 points, an inch, square, so the
// picture is `size` pixels square at `size` pixels per inch.
constexpr float kRadius = 1.17f, kCentreX = 10.5f, kCentreFromTop = 14.5f;

}  // namespace

Result<RgbaImage> LogoWindowIcon(int size) {
  LogoOptions options;
  SetLanguage(options, "1");
  options.ColourScheme = LogoColours::Colours;
  options.Radius = kRadius;
  options.CentreX = kCentreX;
  options.CentreY = CentreYFromTop(kCentreFromTop, PageHeight);
  return RenderLogoPixels(options, size);
}

}  // namespace zek

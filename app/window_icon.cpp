#include "app/window_icon.h"

#include "app/options_dialog.h"
#include "cairo/cairo_drawing.h"
#include "drawing/geometry.h"
#include "logo/composition.h"
#include "platform/headless_backend.h"
#include "platform/services.h"
#include "postscript/page_completion.h"

namespace zek {

namespace {

// At this radius the logo's box (the EPS box) is 72 points, an inch, square, so the
// picture is `size` pixels square at `size` pixels per inch.
constexpr float kRadius = 1.17f, kCentreX = 10.5f, kCentreFromTop = 14.5f;

}  // namespace

RgbaImage LogoWindowIcon(int size) {
  LogoOptions options;
  SetLanguage(options, "1");
  options.ColourScheme = LogoColours::Colours;
  options.Radius = kRadius;
  options.CentreX = kCentreX;
  options.CentreY = CentreYFromTop(kCentreFromTop, PageHeight);
  const EpsBox box = EpsBoundingBox(options.Radius, options.CentreX, options.CentreY);
  CairoDrawing drawing(box);
  // The wording is measured through the services, which need a screen of their own.
  HeadlessBackend backend(false, {});
  Services services(backend);
  DrawLogo(options, services, drawing);
  return drawing.Pixels(size);
}

}  // namespace zek

#include "app/window_icon.h"

#include <png.h>

#include <string>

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

// The pixels of a PNG in memory; empty when it cannot be read.
RgbaImage DecodePng(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
  image.format = PNG_FORMAT_RGBA;
  RgbaImage picture{static_cast<int>(image.width), static_cast<int>(image.height),
                    std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
  if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  return picture;
}

}  // namespace

RgbaImage LogoWindowIcon(int size) {
  LogoOptions options;
  SetLanguage(options, "1");
  options.ColourScheme = LogoColours::Colours;
  options.Radius = kRadius;
  options.CentreX = kCentreX;
  options.CentreY = CentreYFromTop(kCentreFromTop, PageHeight);
  const EpsBox box = EpsBoundingBox(options.Radius, options.CentreX, options.CentreY);
  CairoDrawing drawing(PointBox{box.llx, box.lly, box.urx, box.ury});
  // The wording is measured through the services, which need a screen of their own.
  HeadlessBackend backend(false, {});
  Services services(backend);
  DrawLogo(options, services, drawing);
  return DecodePng(drawing.Png(size));
}

}  // namespace zek

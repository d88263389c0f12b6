#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "base/failure.h"
#include "base/number_format.h"
#include "cairo/cairo_status.h"
#include "cairo/letter_outlines.h"
#include "cairo/png_picture.h"
#include "cairo/surface_render.h"
#include "png/png_encoder.h"

namespace zek {

PictureSize PictureAt(const RecordedDrawing& drawing, int dpi) {
  return {static_cast<int>(RoundHalfEven(drawing.Width() * dpi / 72)),
          static_cast<int>(RoundHalfEven(drawing.Height() * dpi / 72)), static_cast<double>(dpi) / 72};
}

namespace {

// The drawing at one resolution as paths in the box's points, the letters as their
// outlines, each with the rows of pixels that it may touch. Nothing in it changes once
// made, and no font is needed to draw it, so any number of threads may draw from it.
struct Outlines {
  struct PixelSize {
    int width = 0, height = 0;
  };
  struct Shape {
    std::unique_ptr<cairo_path_t, decltype(&cairo_path_destroy)> path{nullptr, cairo_path_destroy};
    RecordedDrawing::Colour colour;
    double strokeWidth = 0;  // 0 for a filled outline
    int top = 0, bottom = 0;
  };
  PixelSize size;
  double scale = 1;                // pixels a point
  double offsetX = 0, offsetY = 0;  // of the canvas's corner in the picture, in pixels
  LogoGround ground;
  std::vector<Shape> shapes;
};

// Draws rows `top` to `top + rows` of the outlines into `band` and gives them as RGBA
// (not premultiplied) into `out`, a row every `stride` bytes.
void PaintBand(const Outlines& outlines, cairo_surface_t* band, int top, int rows, std::uint8_t* out,
               std::size_t stride) {
  {
    ContextPtr cr(cairo_create(band), cairo_destroy);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr.get());
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
    if (const LogoGround& ground = outlines.ground; ground.Opaque) {
      cairo_set_source_rgb(cr.get(), ground.Red / 255.0, ground.Green / 255.0, ground.Blue / 255.0);
      cairo_paint(cr.get());
    }
    cairo_set_fill_rule(cr.get(), CAIRO_FILL_RULE_WINDING);
    cairo_set_line_cap(cr.get(), CAIRO_LINE_CAP_ROUND);
    cairo_translate(cr.get(), outlines.offsetX, outlines.offsetY - top);
    cairo_scale(cr.get(), outlines.scale, outlines.scale);
    for (const Outlines::Shape& shape : outlines.shapes) {
      if (shape.bottom <= top || shape.top >= top + rows) continue;
      cairo_set_source_rgb(cr.get(), shape.colour.red, shape.colour.green, shape.colour.blue);
      cairo_new_path(cr.get());
      cairo_append_path(cr.get(), shape.path.get());
      if (shape.strokeWidth > 0) {
        cairo_set_line_width(cr.get(), shape.strokeWidth);
        cairo_stroke(cr.get());
      } else {
        cairo_fill(cr.get());
      }
    }
    Check(cr.get());
  }
  cairo_surface_flush(band);
  const unsigned char* pixels = cairo_image_surface_get_data(band);
  const int bandStride = cairo_image_surface_get_stride(band);
  const int width = outlines.size.width;
  for (int y = 0; y < rows; ++y, out += stride) {
    const auto* argb = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * bandStride);
    for (int x = 0; x < width; ++x) {
      // cairo keeps the colour multiplied by the alpha; PNG keeps it apart.
      const std::uint32_t p = argb[x];
      const unsigned alpha = p >> 24;
      std::uint8_t* rgba = out + static_cast<size_t>(x) * 4;
      rgba[3] = static_cast<std::uint8_t>(alpha);
      // Most pixels are wholly covered or wholly clear, and need no division.
      if (alpha == 0xFF || alpha == 0) {
        rgba[0] = static_cast<std::uint8_t>(p >> 16);
        rgba[1] = static_cast<std::uint8_t>(p >> 8);
        rgba[2] = static_cast<std::uint8_t>(p);
        continue;
      }
      const auto unmultiply = [alpha](unsigned c) { return static_cast<std::uint8_t>((c * 255 + alpha / 2) / alpha); };
      rgba[0] = unmultiply((p >> 16) & 0xFF);
      rgba[1] = unmultiply((p >> 8) & 0xFF);
      rgba[2] = unmultiply(p & 0xFF);
    }
  }
}

// A band of `rows` rows of the picture's width, to draw in.
SurfacePtr BandSurface(const Outlines& outlines, int rows) {
  SurfacePtr band(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, outlines.size.width, rows), cairo_surface_destroy);
  if (const cairo_status_t status = cairo_surface_status(band.get()); status != CAIRO_STATUS_SUCCESS) Fail(status);
  return band;
}

PngFormat RgbaFormat(const PictureSize& picture, const std::string& title = {}) {
  PngFormat format;
  format.title = title;
  format.width = picture.Width;
  format.height = picture.Height;
  format.dotsPerInch = picture.DotsPerInch();
  return format;
}

// The drawing as the picture's outlines, ready to be drawn in bands, by several threads
// at once.
Outlines Outline(const RecordedDrawing& drawing, const PictureSize& picture) {
  Outlines outlines;
  outlines.size = {picture.Width, picture.Height};
  const Outlines::PixelSize& size = outlines.size;
  if (size.width < 1 || size.height < 1 || size.width > 32767 || size.height > 32767)
    throw FatalError("a picture of " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                     " pixels is beyond cairo");
  outlines.scale = picture.PixelsPerPoint;
  // The canvas's centre in the picture's centre.
  outlines.offsetX = (picture.Width - drawing.Width() * outlines.scale) / 2;
  outlines.offsetY = (picture.Height - drawing.Height() * outlines.scale) / 2;
  outlines.ground = drawing.Ground();
  // The outlines are taken at the picture's scale, so that the letters' outlines are as
  // exact as the pixels need, and given back in points. The surface, one without bounds,
  // records nothing here.
  SurfacePtr scratch(cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr), cairo_surface_destroy);
  ContextPtr cr(cairo_create(scratch.get()), cairo_destroy);
  PrepareDrawing(cr.get());
  cairo_scale(cr.get(), outlines.scale, outlines.scale);
  for (const RecordedDrawing::Operation& o : drawing.Operations()) {
    Outlines::Shape shape;
    shape.colour = o.colour;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (o.kind == RecordedDrawing::Operation::Kind::Text) {
      AppendLetterOutlines(cr.get(), o);  // the fonts' shared outlines, not cairo's fonts
    } else {
      SetUpShape(cr.get(), o);
    }
    if (o.kind == RecordedDrawing::Operation::Kind::Stroke) {
      shape.strokeWidth = o.width;
      cairo_stroke_extents(cr.get(), &x1, &y1, &x2, &y2);
    } else {
      cairo_fill_extents(cr.get(), &x1, &y1, &x2, &y2);
    }
    shape.path.reset(cairo_copy_path(cr.get()));
    Check(cr.get());
    if (shape.path->status != CAIRO_STATUS_SUCCESS) Fail(shape.path->status);
    // A pixel of margin each way, for the antialiased edge.
    shape.top = static_cast<int>(std::floor(y1 * outlines.scale + outlines.offsetY)) - 1;
    shape.bottom = static_cast<int>(std::ceil(y2 * outlines.scale + outlines.offsetY)) + 1;
    outlines.shapes.push_back(std::move(shape));
  }
  return outlines;
}

}  // namespace

bool StreamPng(const RecordedDrawing& drawing, const PictureSize& picture,
               const std::function<bool(std::string_view)>& write) {
  const Outlines outlines = Outline(drawing, picture);
  // Each thread draws its bands into a band of its own.
  const auto painters = [&outlines](int maxRows) -> PngBandFiller {
    std::shared_ptr<cairo_surface_t> band = BandSurface(outlines, maxRows);
    return [&outlines, band](int top, int rows, std::uint8_t* out, std::size_t stride) {
      PaintBand(outlines, band.get(), top, rows, out, stride);
    };
  };
  return EncodePng(RgbaFormat(picture, drawing.Described().title), painters, write);
}

std::string Png(const RecordedDrawing& drawing, const PictureSize& picture) {
  std::string bytes;
  (void)StreamPng(drawing, picture, [&bytes](std::string_view piece) {
    bytes.append(piece);
    return true;
  });
  return bytes;
}

RgbaImage Pixels(const RecordedDrawing& drawing, const PictureSize& picture) {
  const Outlines outlines = Outline(drawing, picture);
  const Outlines::PixelSize& size = outlines.size;
  RgbaImage image{size.width, size.height, {}};
  image.pixels.resize(static_cast<size_t>(size.width) * 4 * static_cast<size_t>(size.height));
  const int bandRows = PngBandRows(RgbaFormat(picture), {});
  const SurfacePtr band = BandSurface(outlines, bandRows);
  const std::size_t stride = static_cast<size_t>(size.width) * 4;
  for (int top = 0; top < size.height; top += bandRows)
    PaintBand(outlines, band.get(), top, std::min(bandRows, size.height - top),
              image.pixels.data() + stride * static_cast<size_t>(top), stride);
  return image;
}

}  // namespace zek

#include "cairo/text_outline.h"

#include <cairo.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <string>

#include "base/failure.h"
#include "cairo/font_face.h"

namespace zek {

std::vector<OutlineElement> TextOutline(std::string_view text, Font font, double size, double x, double y,
                                        double angle) {
  std::vector<OutlineElement> outline;
  if (text.empty()) return outline;
  const std::lock_guard<std::mutex> held(CairoFontLock());
  const std::unique_ptr<cairo_font_face_t, decltype(&cairo_font_face_destroy)> face(NewFontFace(font),
                                                                                     cairo_font_face_destroy);
  // The path needs a context, and the context a surface, which is never drawn on.
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1), cairo_surface_destroy);
  const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr.get(), options);
  cairo_font_options_destroy(options);
  // The glyphs are set at the origin, unturned, and turned and moved here: cairo leaves
  // out glyphs that lie far from its surface.
  const double turn = angle * 3.14159265358979323846 / 180;
  const double cosine = std::cos(turn), sine = std::sin(turn);
  cairo_set_font_face(cr.get(), face.get());
  cairo_set_font_size(cr.get(), size);
  cairo_move_to(cr.get(), 0, 0);
  const std::string utf8 = TextUtf8(text);
  cairo_text_path(cr.get(), utf8.c_str());
  cairo_path_t* path = cairo_copy_path(cr.get());
  const cairo_status_t status = path->status;
  if (status == CAIRO_STATUS_SUCCESS) {
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
      const cairo_path_data_t* data = &path->data[i];
      OutlineElement element;
      int points = 0;
      switch (data->header.type) {
        case CAIRO_PATH_MOVE_TO: element.kind = OutlineElement::Move, points = 1; break;
        case CAIRO_PATH_LINE_TO: element.kind = OutlineElement::Line, points = 1; break;
        case CAIRO_PATH_CURVE_TO: element.kind = OutlineElement::Curve, points = 3; break;
        case CAIRO_PATH_CLOSE_PATH: element.kind = OutlineElement::Close; break;
      }
      // cairo's y runs downwards.
      for (int p = 0; p < points; ++p) {
        const double px = data[p + 1].point.x, py = -data[p + 1].point.y;
        element.xy[2 * p] = x + px * cosine - py * sine;
        element.xy[2 * p + 1] = y + px * sine + py * cosine;
      }
      // A move that no segment follows (cairo ends on the next glyph's origin) is left out.
      if (element.kind == OutlineElement::Move && !outline.empty() && outline.back().kind == OutlineElement::Move)
        outline.back() = element;
      else
        outline.push_back(element);
    }
    if (!outline.empty() && outline.back().kind == OutlineElement::Move) outline.pop_back();
  }
  cairo_path_destroy(path);
  if (status != CAIRO_STATUS_SUCCESS) throw FatalError(cairo_status_to_string(status));
  return outline;
}

}  // namespace zek

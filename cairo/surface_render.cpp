#include "cairo/surface_render.h"

#include <mutex>

#include "cairo/cairo_status.h"

namespace zek {

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

void PrepareDrawing(cairo_t* cr) {
  cairo_font_options_t* options = cairo_font_options_create();
  // The glyphs stand where their unhinted widths put them, as in the PostScript file.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void SetUpShape(cairo_t* cr, const CairoDrawing::Operation& o, RenderFonts& fonts) {
  cairo_new_path(cr);
  switch (o.kind) {
    case CairoDrawing::Operation::Kind::Fill:
      for (const auto& [x, y] : o.points) cairo_line_to(cr, x, y);
      cairo_close_path(cr);
      break;
    case CairoDrawing::Operation::Kind::Stroke:
      cairo_move_to(cr, o.points[0].first, o.points[0].second);
      cairo_line_to(cr, o.points[1].first, o.points[1].second);
      cairo_set_line_width(cr, o.width);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      break;
    case CairoDrawing::Operation::Kind::Text:
      cairo_save(cr);
      cairo_translate(cr, o.points[0].first, o.points[0].second);
      // Counter-clockwise on the page is clockwise in cairo's downward y.
      cairo_rotate(cr, -o.angle * kPi / 180);
      cairo_set_font_face(cr, fonts.Face(o.font));
      cairo_set_font_size(cr, o.size);
      cairo_move_to(cr, 0, 0);
      break;
  }
}

void Render(cairo_t* cr, const std::vector<CairoDrawing::Operation>& operations, RenderFonts& fonts,
            LetterOutlines* letters) {
  PrepareDrawing(cr);
  for (const CairoDrawing::Operation& o : operations) {
    cairo_set_source_rgb(cr, o.colour.red, o.colour.green, o.colour.blue);
    if (o.kind == CairoDrawing::Operation::Kind::Text && letters) {
      letters->Append(cr, o);
      cairo_fill(cr);
      continue;
    }
    SetUpShape(cr, o, fonts);
    switch (o.kind) {
      case CairoDrawing::Operation::Kind::Fill: cairo_fill(cr); break;
      case CairoDrawing::Operation::Kind::Stroke: cairo_stroke(cr); break;
      case CairoDrawing::Operation::Kind::Text:
        cairo_show_text(cr, o.utf8.c_str());
        cairo_new_path(cr);
        cairo_restore(cr);
        break;
    }
  }
  Check(cr);
}

std::string StreamedBytes(const std::function<cairo_surface_t*(cairo_write_func_t, void*)>& create,
                          const std::function<void(cairo_surface_t*)>& prepare, bool showPage,
                          const std::vector<CairoDrawing::Operation>& operations, Letters letters) {
  // The files that set text through cairo's fonts are made one at a time; the others take
  // no lock.
  std::unique_lock<std::mutex> held(CairoFontLock(), std::defer_lock);
  if (letters == Letters::InTheFont) held.lock();
  std::string bytes;
  {
    SurfacePtr surface(create(Append, &bytes), cairo_surface_destroy);
    prepare(surface.get());
    RenderFonts fonts;
    LetterOutlines outlines;
    ContextPtr cr(cairo_create(surface.get()), cairo_destroy);
    Render(cr.get(), operations, fonts, letters == Letters::AsOutlines ? &outlines : nullptr);
    if (showPage) cairo_show_page(cr.get());
    Check(cr.get());
    cairo_surface_finish(surface.get());
    if (const cairo_status_t status = cairo_surface_status(surface.get()); status != CAIRO_STATUS_SUCCESS)
      Fail(status);
  }
  return bytes;
}

}  // namespace zek

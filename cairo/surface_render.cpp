/*
 * Turns a recorded fill or stroke into the context's current path without painting it, so that the
 * caller can measure and copy it.
 */
#include "cairo/surface_render.h"

namespace zek {

void PrepareDrawing(cairo_t* cr) { cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING); }

void SetUpShape(cairo_t* cr, const RecordedDrawing::Operation& o) {
  cairo_new_path(cr);
  switch (o.kind) {
    case RecordedDrawing::Operation::Kind::Fill:
      // With no current point yet, the first cairo_line_to acts as a move.
      for (const auto& [x, y] : o.points) cairo_line_to(cr, x, y);
      cairo_close_path(cr);
      break;
    case RecordedDrawing::Operation::Kind::Stroke:
      cairo_move_to(cr, o.points[0].first, o.points[0].second);
      cairo_line_to(cr, o.points[1].first, o.points[1].second);
      // The stroke's extents depend on this width and cap.
      cairo_set_line_width(cr, o.width);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      break;
    case RecordedDrawing::Operation::Kind::Text: break;  // the PNG takes the letters' outlines
  }
}

}  // namespace zek

/*
 * Builds a text's path by moving the context's origin to the text's point, turning and scaling it
 * to font units, and then replaying the glyphs' outline elements unchanged.
 */
#include "cairo/letter_outlines.h"

#include <numbers>
#include <string>

#include "fonts/font_face.h"
#include "fonts/glyph_outlines.h"

namespace zek {

void AppendLetterOutlines(cairo_t* cr, const RecordedDrawing::Operation& o) {
  const std::string latin1 = LatinText(o.utf8);
  const FontGlyphs& glyphs = GlyphsFor(o.font, latin1);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, o.points[0].first, o.points[0].second);
  // Counter-clockwise on the page is clockwise in cairo's downward y.
  cairo_rotate(cr, -o.angle * std::numbers::pi / 180);
  // Font units, upwards.
  const double scale = o.size / glyphs.unitsPerEm;
  // At size 12 with 1000 units per em, a point 700 units up lies 8.4 above the baseline.
  cairo_scale(cr, scale, -scale);
  const auto same = [](double fx, double fy, double& x, double& y) { x = fx, y = fy; };
  ForEachTextElement(glyphs, latin1, same, [cr](OutlineElement::Kind kind, const double* p, int) {
    switch (kind) {
      case OutlineElement::Move: cairo_move_to(cr, p[0], p[1]); break;
      case OutlineElement::Line: cairo_line_to(cr, p[0], p[1]); break;
      case OutlineElement::Curve: cairo_curve_to(cr, p[0], p[1], p[2], p[3], p[4], p[5]); break;
      case OutlineElement::Close: cairo_close_path(cr); break;
    }
  });
  // Only the matrix goes back; the path is no part of the saved state and stays for the caller.
  cairo_restore(cr);
}

}  // namespace zek

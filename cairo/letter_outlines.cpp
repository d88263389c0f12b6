#include "cairo/letter_outlines.h"

#include FT_OUTLINE_H

namespace zek {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Pen {
  cairo_t* cr;
  double x;  // where the letter starts, in font units
};

int Move(void* pen, const FT_Vector* to, void (*move)(cairo_t*, double, double)) {
  const Pen& p = *static_cast<Pen*>(pen);
  move(p.cr, p.x + static_cast<double>(to->x), static_cast<double>(to->y));
  return 0;
}

// The characters' codes of UTF-8 made by TextUtf8.
std::vector<unsigned> Codes(const std::string& utf8) {
  std::vector<unsigned> codes;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte >= 0xC0 && i + 1 < utf8.size()) {
      codes.push_back(((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu));
    } else {
      codes.push_back(byte);
    }
  }
  return codes;
}

}  // namespace

LetterOutlines::~LetterOutlines() {
  for (const auto& [font, face] : faces_) DiscardFace(face);
}

FT_Face LetterOutlines::Face(Font font) {
  if (const auto known = faces_.find(font); known != faces_.end()) return known->second;
  return faces_.emplace(font, NewFace(font)).first->second;
}

void LetterOutlines::Append(cairo_t* cr, const CairoDrawing::Operation& o) {
  FT_Face face = Face(o.font);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, o.points[0].first, o.points[0].second);
  // Counter-clockwise on the page is clockwise in cairo's downward y.
  cairo_rotate(cr, -o.angle * kPi / 180);
  // Font units, upwards.
  const double scale = o.size / face->units_per_EM;
  cairo_scale(cr, scale, -scale);
  FT_Outline_Funcs funcs{};
  funcs.move_to = [](const FT_Vector* to, void* pen) { return Move(pen, to, cairo_move_to); };
  funcs.line_to = [](const FT_Vector* to, void* pen) { return Move(pen, to, cairo_line_to); };
  funcs.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* pen) {
    // The quadratic curve as the cubic one it is.
    Pen& p = *static_cast<Pen*>(pen);
    double x0 = 0, y0 = 0;
    cairo_get_current_point(p.cr, &x0, &y0);
    const double cx = p.x + static_cast<double>(control->x), cy = static_cast<double>(control->y);
    const double x = p.x + static_cast<double>(to->x), y = static_cast<double>(to->y);
    cairo_curve_to(p.cr, x0 + 2 * (cx - x0) / 3, y0 + 2 * (cy - y0) / 3, x + 2 * (cx - x) / 3,
                   y + 2 * (cy - y) / 3, x, y);
    return 0;
  };
  funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* pen) {
    Pen& p = *static_cast<Pen*>(pen);
    cairo_curve_to(p.cr, p.x + static_cast<double>(c1->x), static_cast<double>(c1->y),
                   p.x + static_cast<double>(c2->x), static_cast<double>(c2->y), p.x + static_cast<double>(to->x),
                   static_cast<double>(to->y));
    return 0;
  };
  Pen pen{cr, 0};
  for (const unsigned code : Codes(o.utf8)) {
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) continue;
    if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Decompose(&face->glyph->outline, &funcs, &pen);
    pen.x += static_cast<double>(face->glyph->advance.x);
  }
  cairo_restore(cr);
}

}  // namespace zek

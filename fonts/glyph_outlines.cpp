#include "fonts/glyph_outlines.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

#include "base/failure.h"
#include "fonts/font_faces.h"
#include "fonts/font_files.h"
#include FT_OUTLINE_H

namespace zek {

namespace {

constexpr int kFonts = static_cast<int>(Font::CourierBoldOblique) + 1;

// Gathers one glyph's outline from FreeType's decomposition.
struct Gatherer {
  std::vector<OutlineElement>* outline;
  double x = 0, y = 0;  // the current point
  bool open = false;    // a contour has begun and is not closed yet

  void Close() {
    if (open) outline->push_back({OutlineElement::Close, {}});
    open = false;
  }
  void Add(OutlineElement::Kind kind, std::initializer_list<double> points) {
    OutlineElement e{kind, {}};
    int i = 0;
    for (const double v : points) e.xy[i++] = v;
    outline->push_back(e);
    x = e.xy[i - 2], y = e.xy[i - 1];
  }
};

Gatherer& Of(void* user) { return *static_cast<Gatherer*>(user); }
double X(const FT_Vector* v) { return static_cast<double>(v->x); }
double Y(const FT_Vector* v) { return static_cast<double>(v->y); }

std::unique_ptr<FontGlyphs> ReadGlyphs(Font font) {
  auto glyphs = std::make_unique<FontGlyphs>();
  const FacePtr owned = NewFace(font);
  const FT_Face face = owned.get();
  glyphs->unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1000;
  FT_Outline_Funcs funcs{};
  funcs.move_to = [](const FT_Vector* to, void* user) {
    Gatherer& g = Of(user);
    g.Close();
    g.Add(OutlineElement::Move, {X(to), Y(to)});
    g.open = true;
    return 0;
  };
  funcs.line_to = [](const FT_Vector* to, void* user) {
    Of(user).Add(OutlineElement::Line, {X(to), Y(to)});
    return 0;
  };
  funcs.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* user) {
    // The quadratic curve as the cubic one it is.
    Gatherer& g = Of(user);
    const double cx = X(control), cy = Y(control), x = X(to), y = Y(to);
    g.Add(OutlineElement::Curve, {g.x + 2 * (cx - g.x) / 3, g.y + 2 * (cy - g.y) / 3, x + 2 * (cx - x) / 3,
                                  y + 2 * (cy - y) / 3, x, y});
    return 0;
  };
  funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    Of(user).Add(OutlineElement::Curve, {X(c1), Y(c1), X(c2), Y(c2), X(to), Y(to)});
    return 0;
  };
  for (unsigned code = 0; code < 256; ++code) {
    FontGlyphs::Glyph& glyph = glyphs->glyphs[code];
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) continue;
    if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
      Gatherer gatherer{&glyph.outline};
      FT_Outline_Decompose(&face->glyph->outline, &funcs, &gatherer);
      gatherer.Close();
    }
    glyph.advance = static_cast<double>(face->glyph->advance.x);
  }
  return glyphs;
}

struct Fonts {
  std::mutex lock;  // held while a font's glyphs are read
  std::array<std::atomic<const FontGlyphs*>, kFonts> glyphs{};
};

Fonts& AllFonts() {
  static Fonts fonts;
  return fonts;
}

}  // namespace

const FontGlyphs& GlyphsOf(Font font) {
  const int index = static_cast<int>(font);
  if (index < 0 || index >= kFonts) throw FatalError("no such font");
  Fonts& fonts = AllFonts();
  if (const FontGlyphs* known = fonts.glyphs[index].load(std::memory_order_acquire)) return *known;
  const std::lock_guard<std::mutex> held(fonts.lock);
  if (const FontGlyphs* known = fonts.glyphs[index].load(std::memory_order_relaxed)) return *known;
  // Kept for the rest of the run, as the fonts' bytes are.
  const FontGlyphs* read = ReadGlyphs(font).release();
  fonts.glyphs[index].store(read, std::memory_order_release);
  return *read;
}

}  // namespace zek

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

// FreeType's decomposition of an outline into OutlineElements.
FT_Outline_Funcs Decomposition() {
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
  return funcs;
}

// A font's glyphs as they are read: the face that reads them, kept for the run and used
// under `lock` alone, and a mark for each code whose glyph is read, set (release) once the
// glyph is whole, so that a reader who sees it set (acquire) reads the glyph without a lock.
struct LazyGlyphs {
  FontGlyphs glyphs;
  FacePtr face{nullptr, DiscardFace};
  std::mutex lock;
  std::array<std::atomic<bool>, 256> read{};

  void Read(unsigned code) {
    static const FT_Outline_Funcs funcs = Decomposition();
    FontGlyphs::Glyph& glyph = glyphs.glyphs[code];
    const FT_Face f = face.get();
    if (FT_Load_Glyph(f, FT_Get_Char_Index(f, code), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
      if (f->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        Gatherer gatherer{&glyph.outline};
        FT_Outline_Decompose(&f->glyph->outline, &funcs, &gatherer);
        gatherer.Close();
      }
      glyph.advance = static_cast<double>(f->glyph->advance.x);
    }
    read[code].store(true, std::memory_order_release);
  }
};

std::unique_ptr<LazyGlyphs> OpenGlyphs(Font font) {
  auto lazy = std::make_unique<LazyGlyphs>();
  lazy->face = NewFace(font);
  lazy->glyphs.unitsPerEm = lazy->face->units_per_EM > 0 ? lazy->face->units_per_EM : 1000;
  return lazy;
}

struct Fonts {
  std::mutex lock;  // held while a font's face is made
  std::array<std::atomic<LazyGlyphs*>, kFonts> glyphs{};
};

Fonts& AllFonts() {
  static Fonts fonts;
  return fonts;
}

LazyGlyphs& LazyGlyphsOf(Font font) {
  const int index = static_cast<int>(font);
  if (index < 0 || index >= kFonts) throw FatalError("no such font");
  Fonts& fonts = AllFonts();
  if (LazyGlyphs* known = fonts.glyphs[index].load(std::memory_order_acquire)) return *known;
  const std::lock_guard<std::mutex> held(fonts.lock);
  if (LazyGlyphs* known = fonts.glyphs[index].load(std::memory_order_relaxed)) return *known;
  // Kept for the rest of the run, as the fonts' bytes are.
  LazyGlyphs* opened = OpenGlyphs(font).release();
  fonts.glyphs[index].store(opened, std::memory_order_release);
  return *opened;
}

}  // namespace

const FontGlyphs& GlyphsFor(Font font, std::string_view text) {
  LazyGlyphs& lazy = LazyGlyphsOf(font);
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (lazy.read[code].load(std::memory_order_acquire)) continue;
    const std::lock_guard<std::mutex> held(lazy.lock);
    if (!lazy.read[code].load(std::memory_order_relaxed)) lazy.Read(code);
  }
  return lazy.glyphs;
}

const FontGlyphs& GlyphsOf(Font font) {
  std::string every(256, '\0');
  for (int code = 0; code < 256; ++code) every[code] = static_cast<char>(code);
  return GlyphsFor(font, every);
}

}  // namespace zek

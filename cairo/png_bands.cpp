#include "cairo/cairo_drawing.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <unistd.h>

#include "base/failure.h"
#include "base/markup_text.h"
#include "base/number_format.h"
#include "cairo/font_face.h"
#include "png/png_encoder.h"

namespace zek {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The fonts of fonts-urw-base35 by the PostScript names they stand in for.
struct FontFile {
  const char* postScriptName;  // as fontconfig knows the twin
  const char* debianFile;
};

FontFile FontFileOf(Font font) {
  switch (font) {
    case Font::TimesRoman: return {"NimbusRoman-Regular", "NimbusRoman-Regular.otf"};
    case Font::Helvetica: return {"NimbusSans-Regular", "NimbusSans-Regular.otf"};
    case Font::HelveticaOblique: return {"NimbusSans-Italic", "NimbusSans-Italic.otf"};
    case Font::HelveticaBold: return {"NimbusSans-Bold", "NimbusSans-Bold.otf"};
    case Font::HelveticaBoldOblique: return {"NimbusSans-BoldItalic", "NimbusSans-BoldItalic.otf"};
    case Font::Courier: return {"NimbusMonoPS-Regular", "NimbusMonoPS-Regular.otf"};
    case Font::CourierOblique: return {"NimbusMonoPS-Italic", "NimbusMonoPS-Italic.otf"};
    case Font::CourierBold: return {"NimbusMonoPS-Bold", "NimbusMonoPS-Bold.otf"};
    case Font::CourierBoldOblique: return {"NimbusMonoPS-BoldItalic", "NimbusMonoPS-BoldItalic.otf"};
  }
  return {"NimbusSans-Bold", "NimbusSans-Bold.otf"};
}

// The font's file: where Debian puts it, else the one fontconfig lists under the twin's
// PostScript name (a copy installed elsewhere). The Debian path comes first because it
// is exact and costs nothing, where starting fontconfig costs milliseconds.
std::string FindFontFile(const FontFile& wanted) {
  const std::string debian = std::string("/usr/share/fonts/opentype/urw-base35/") + wanted.debianFile;
  if (access(debian.c_str(), R_OK) == 0) return debian;
  std::string found;
  if (FcInit()) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_POSTSCRIPT_NAME, reinterpret_cast<const FcChar8*>(wanted.postScriptName));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    if (FcFontSet* fonts = FcFontList(nullptr, pattern, objects)) {
      FcChar8* file = nullptr;
      if (fonts->nfont > 0 && FcPatternGetString(fonts->fonts[0], FC_FILE, 0, &file) == FcResultMatch)
        found = reinterpret_cast<const char*>(file);
      FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
  }
  if (found.empty() || access(found.c_str(), R_OK) != 0)
    throw FatalError(std::string("the font ") + wanted.postScriptName +
                     " is missing (Debian package fonts-urw-base35)");
  return found;
}

// FreeType's library, made once and shared. FreeType lets several threads share one
// library as long as making and discarding faces in it is done under a lock; each face is
// then used by one drawing on one thread (and by cairo, which locks it while it reads it).
struct SharedFreeType {
  std::mutex lock;
  FT_Library library = nullptr;
  // The bytes of each font file, read once and never changed afterwards.
  std::map<Font, std::string> files;
};

SharedFreeType& FreeType() {
  static SharedFreeType shared;
  return shared;
}

// The bytes of the font's file, read when it is first asked for. A missing or unreadable
// font throws FatalError.
const std::string& FontFileBytes(Font font) {
  SharedFreeType& freeType = FreeType();
  const std::lock_guard<std::mutex> held(freeType.lock);
  if (const auto known = freeType.files.find(font); known != freeType.files.end()) return known->second;
  const std::string path = FindFontFile(FontFileOf(font));
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) throw FatalError("cannot read the font " + path);
  if (bytes.empty()) throw FatalError("cannot read the font " + path);
  return freeType.files.emplace(font, std::move(bytes)).first->second;
}

void DiscardFace(void* face) {
  const std::lock_guard<std::mutex> held(FreeType().lock);
  FT_Done_Face(static_cast<FT_Face>(face));
}

// A face of the font of its own, from the shared file bytes; DiscardFace ends it.
FT_Face NewFace(Font font) {
  const std::string& bytes = FontFileBytes(font);
  SharedFreeType& freeType = FreeType();
  FT_Face face = nullptr;
  const std::lock_guard<std::mutex> held(freeType.lock);
  if (!freeType.library && FT_Init_FreeType(&freeType.library) != 0) throw FatalError("FreeType cannot start");
  if (FT_New_Memory_Face(freeType.library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                         static_cast<FT_Long>(bytes.size()), 0, &face) != 0)
    throw FatalError(std::string("cannot read the font ") + FontFileOf(font).postScriptName);
  return face;
}

// The fonts of one rendering, each made from the shared file bytes when first used, so
// that no two renderings, on whatever threads, share a face. cairo keeps a face for as
// long as it caches anything of it, and the FreeType face goes with it.
class RenderFonts {
 public:
  RenderFonts() = default;
  ~RenderFonts() {
    for (const auto& [font, face] : faces_) cairo_font_face_destroy(face);
  }
  RenderFonts(const RenderFonts&) = delete;
  RenderFonts& operator=(const RenderFonts&) = delete;

  cairo_font_face_t* Face(Font font) {
    if (const auto known = faces_.find(font); known != faces_.end()) return known->second;
    FT_Face face = NewFace(font);
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    static const cairo_user_data_key_t key{};
    if (cairo_font_face_set_user_data(cairoFace, &key, face, DiscardFace) != CAIRO_STATUS_SUCCESS) {
      cairo_font_face_destroy(cairoFace);
      DiscardFace(face);
      throw FatalError(std::string("cairo cannot take the font ") + FontFileOf(font).postScriptName);
    }
    faces_.emplace(font, cairoFace);
    return cairoFace;
  }

 private:
  std::map<Font, cairo_font_face_t*> faces_;
};

// The text's bytes as UTF-8, each byte the Latin-1 character of its code.
std::string Utf8(std::string_view text) {
  std::string utf8;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
      utf8 += c;
    } else {
      utf8 += static_cast<char>(0xC0 | (code >> 6));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return utf8;
}

[[noreturn]] void Fail(cairo_status_t status) { throw FatalError(cairo_status_to_string(status)); }

void Check(cairo_t* cr) {
  if (const cairo_status_t status = cairo_status(cr); status != CAIRO_STATUS_SUCCESS) Fail(status);
}

// cairo's output into a string. No exception may pass through cairo's C code.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  try {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    return CAIRO_STATUS_NO_MEMORY;
  }
  return CAIRO_STATUS_SUCCESS;
}

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using ContextPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

}  // namespace

cairo_font_face_t* NewFontFace(Font font) {
  RenderFonts fonts;
  return cairo_font_face_reference(fonts.Face(font));
}

std::string TextUtf8(std::string_view text) { return Utf8(text); }

std::mutex& CairoFontLock() {
  static std::mutex lock;
  return lock;
}

struct CairoDrawing::Operation {
  enum class Kind { Fill, Stroke, Text } kind = Kind::Fill;
  CairoDrawing::Colour colour;
  std::vector<std::pair<double, double>> points;  // the outline, or the stroke's two ends
  double width = 0;                               // of the stroke
  double angle = 0, size = 0;                     // of the text
  Font font = Font::HelveticaBold;
  std::string utf8;
};

namespace {

// The settings of the text and the fills that every surface draws with.
void PrepareDrawing(cairo_t* cr) {
  cairo_font_options_t* options = cairo_font_options_create();
  // The glyphs stand where their unhinted widths put them, as in the PostScript file.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Makes the operation's outline, or the stroke's line and pen, the current path; text
// is set up at its place, size and angle in a saved state, which the caller restores.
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

// The letters' outlines straight from FreeType, with faces of this drawing's own. The
// PNG and the SVG take no font through cairo: its cache of scaled fonts can deadlock when
// several threads set text at once, and it takes one lock for the whole program.
class LetterOutlines {
 public:
  LetterOutlines() = default;
  ~LetterOutlines() {
    for (const auto& [font, face] : faces_) DiscardFace(face);
  }
  LetterOutlines(const LetterOutlines&) = delete;
  LetterOutlines& operator=(const LetterOutlines&) = delete;

  // Makes the outlines of the text's letters the current path, placed as cairo places
  // the text: from its point at its angle, each letter after the unhinted advance of the
  // one before, without kerning.
  void Append(cairo_t* cr, const CairoDrawing::Operation& o) {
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
      if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Decompose(&face->glyph->outline, &funcs, &pen);
      pen.x += static_cast<double>(face->glyph->advance.x);
    }
    cairo_restore(cr);
  }

 private:
  struct Pen {
    cairo_t* cr;
    double x;  // where the letter starts, in font units
  };
  static int Move(void* pen, const FT_Vector* to, void (*move)(cairo_t*, double, double)) {
    const Pen& p = *static_cast<Pen*>(pen);
    move(p.cr, p.x + static_cast<double>(to->x), static_cast<double>(to->y));
    return 0;
  }
  // The characters' codes of UTF-8 made by Utf8.
  static std::vector<unsigned> Codes(const std::string& utf8) {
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
  FT_Face Face(Font font) {
    if (const auto known = faces_.find(font); known != faces_.end()) return known->second;
    return faces_.emplace(font, NewFace(font)).first->second;
  }

  std::map<Font, FT_Face> faces_;
};

// Renders the operations; text is set in cairo's fonts (`fonts`), or, given `letters`,
// filled as the letters' outlines.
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

}  // namespace

CairoDrawing::CairoDrawing(EpsBox box, Description description) : box_(box), description_(std::move(description)) {}
CairoDrawing::~CairoDrawing() = default;

std::pair<double, double> CairoDrawing::BoxPoint(long long dotsX, long long dotsY) const {
  return {static_cast<double>(dotsX) * PointsPerDot - static_cast<double>(box_.llx),
          static_cast<double>(box_.ury) - static_cast<double>(dotsY) * PointsPerDot};
}

std::pair<double, double> CairoDrawing::BoxPoint(PagePoint p) const {
  const DotPoint dots = PageToDots(p);
  return BoxPoint(dots.x, dots.y);
}

void CairoDrawing::SetGrey(float level) { colour_ = {level, level, level}; }

void CairoDrawing::SetRgbColour(float red, float green, float blue) {
  colour_ = {red / 63, green / 63, blue / 63};
}

void CairoDrawing::BeginPath(PagePoint start) { path_.assign(1, BoxPoint(start)); }

void CairoDrawing::LineTo(PagePoint to, float, LineCap) { path_.push_back(BoxPoint(to)); }

void CairoDrawing::FillPath(const PathFill&) {
  Operation fill;
  fill.kind = Operation::Kind::Fill;
  fill.colour = colour_;
  fill.points = std::move(path_);
  path_.clear();
  if (!fill.points.empty()) operations_.push_back(std::move(fill));
}

void CairoDrawing::FillPathGrey(float level, const PathFill& fill) {
  SetGrey(level);
  FillPath(fill);
}

void CairoDrawing::Dot(PagePoint centre, float size, float) {
  path_.clear();
  const DotStroke stroke = DotStrokeOf(centre, size);
  Operation dot;
  dot.kind = Operation::Kind::Stroke;
  dot.colour = colour_;
  dot.points = {BoxPoint(stroke.from.x, stroke.from.y), BoxPoint(stroke.to.x, stroke.to.y)};
  dot.width = static_cast<double>(stroke.width) * PointsPerDot;
  operations_.push_back(std::move(dot));
}

void CairoDrawing::Text(std::string_view text, PagePoint baselineStart, PagePoint, float angle, float size,
                        Font font) {
  path_.clear();
  if (text.empty()) return;
  FontFileBytes(font);  // a missing font fails here, while the page is drawn
  Operation words;
  words.kind = Operation::Kind::Text;
  words.colour = colour_;
  words.points = {BoxPoint(baselineStart)};
  words.angle = TextAngle(angle);
  words.size = static_cast<double>(TextScaleInDots(size)) * PointsPerDot;
  words.font = font;
  words.utf8 = Utf8(text);
  operations_.push_back(std::move(words));
}

double CairoDrawing::Width() const { return static_cast<double>(box_.urx - box_.llx); }
double CairoDrawing::Height() const { return static_cast<double>(box_.ury - box_.lly); }

namespace {

// How a file sets its text: in the font, which the file then carries (the PDF embeds
// a subset of it), or as the letters' filled outlines.
enum class Letters { InTheFont, AsOutlines };

// The bytes of a surface that `create` makes on a stream into them, with `operations`
// rendered into it; `prepare` gives the surface its settings, and `showPage` ends the page
// before the surface is finished.
template <typename Create, typename Prepare>
std::string StreamedBytes(const Create& create, const Prepare& prepare, bool showPage,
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

}  // namespace

std::string CairoDrawing::Pdf(const std::string& creationDate) const {
  return StreamedBytes(
      [this](cairo_write_func_t write, void* closure) {
        return cairo_pdf_surface_create_for_stream(write, closure, Width(), Height());
      },
      [this, &creationDate](cairo_surface_t* surface) {
        if (!description_.title.empty())
          cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, description_.title.c_str());
        if (!description_.subject.empty())
          cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_SUBJECT, description_.subject.c_str());
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "zek-logo " ZEK_VERSION);
        if (!creationDate.empty())
          cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, creationDate.c_str());
      },
      true, operations_, Letters::InTheFont);
}

namespace {

// cairo names the drawing's group after its surface's number, which counts every surface
// the process made before, on any thread. The group is given the number that the first
// surface of a process gets, so that the same drawing always makes the same file.
void NumberSurfaceGroup(std::string& svg) {
  constexpr std::string_view kGroup = "<g id=\"surface";
  const size_t at = svg.find(kGroup);
  if (at == std::string::npos) return;
  const size_t digits = at + kGroup.size();
  const size_t end = svg.find('"', digits);
  if (end == std::string::npos) return;
  svg.replace(digits, end - digits, "1");
}

// Makes the SVG element an image with a title and a description, which browsers show and
// screen readers read, in place of a group of shapes.
void DescribeSvg(std::string& svg, const CairoDrawing::Description& description) {
  const size_t start = svg.find("<svg ");
  if (start == std::string::npos) return;
  const size_t close = svg.find('>', start);
  if (close == std::string::npos) return;
  std::string inside;
  if (!description.title.empty()) inside += "\n<title>" + MarkupEscaped(description.title) + "</title>";
  if (!description.subject.empty()) inside += "\n<desc>" + MarkupEscaped(description.subject) + "</desc>";
  if (inside.empty()) return;
  svg.insert(close + 1, inside);
  svg.insert(close, " role=\"img\"");
}

}  // namespace

std::string CairoDrawing::Svg() const {
  std::string svg = StreamedBytes(
      [this](cairo_write_func_t write, void* closure) {
        return cairo_svg_surface_create_for_stream(write, closure, Width(), Height());
      },
      [](cairo_surface_t* surface) { cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PT); }, false,
      operations_, Letters::AsOutlines);
  NumberSurfaceGroup(svg);
  DescribeSvg(svg, description_);
  return svg;
}

CairoDrawing::PixelSize CairoDrawing::PngSize(int dpi) const {
  return {static_cast<int>(RoundHalfEven(Width() * dpi / 72)), static_cast<int>(RoundHalfEven(Height() * dpi / 72))};
}

// The drawing at one resolution as paths in the box's points, the letters as their
// outlines, each with the rows of pixels that it may touch. Nothing in it changes once
// made, and no font is needed to draw it, so any number of threads may draw from it.
struct CairoDrawing::Outlines {
  struct Shape {
    std::unique_ptr<cairo_path_t, decltype(&cairo_path_destroy)> path{nullptr, cairo_path_destroy};
    Colour colour;
    double strokeWidth = 0;  // 0 for a filled outline
    int top = 0, bottom = 0;
  };
  PixelSize size;
  double scale = 1;  // pixels a point
  std::vector<Shape> shapes;
};

namespace {

using Outlines = CairoDrawing::Outlines;

// Draws rows `top` to `top + rows` of the outlines into `band` and gives them as RGBA
// (not premultiplied) into `out`, a row every `stride` bytes.
void PaintBand(const Outlines& outlines, cairo_surface_t* band, int top, int rows, std::uint8_t* out,
               std::size_t stride) {
  {
    ContextPtr cr(cairo_create(band), cairo_destroy);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr.get());
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
    cairo_set_fill_rule(cr.get(), CAIRO_FILL_RULE_WINDING);
    cairo_set_line_cap(cr.get(), CAIRO_LINE_CAP_ROUND);
    cairo_translate(cr.get(), 0, -top);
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

PngFormat RgbaFormat(const CairoDrawing::PixelSize& size, int dpi, const std::string& title = {}) {
  PngFormat format;
  format.title = title;
  format.width = size.width;
  format.height = size.height;
  format.dotsPerInch = dpi;
  return format;
}

}  // namespace

CairoDrawing::Outlines CairoDrawing::Outline(int dpi) const {
  Outlines outlines;
  outlines.size = PngSize(dpi);
  const PixelSize& size = outlines.size;
  if (size.width < 1 || size.height < 1 || size.width > 32767 || size.height > 32767)
    throw FatalError("a picture of " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                     " pixels is beyond cairo");
  outlines.scale = static_cast<double>(dpi) / 72;
  // The outlines are taken at the picture's scale, so that the letters' outlines are as
  // exact as the pixels need, and given back in points. The surface, one without bounds,
  // records nothing here.
  SurfacePtr scratch(cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr), cairo_surface_destroy);
  ContextPtr cr(cairo_create(scratch.get()), cairo_destroy);
  PrepareDrawing(cr.get());
  cairo_scale(cr.get(), outlines.scale, outlines.scale);
  // The letters' outlines come from FreeType, not through cairo's fonts.
  LetterOutlines letters;
  RenderFonts noFonts;
  for (const Operation& o : operations_) {
    Outlines::Shape shape;
    shape.colour = o.colour;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (o.kind == Operation::Kind::Text) {
      letters.Append(cr.get(), o);
    } else {
      SetUpShape(cr.get(), o, noFonts);
    }
    if (o.kind == Operation::Kind::Stroke) {
      shape.strokeWidth = o.width;
      cairo_stroke_extents(cr.get(), &x1, &y1, &x2, &y2);
    } else {
      cairo_fill_extents(cr.get(), &x1, &y1, &x2, &y2);
    }
    shape.path.reset(cairo_copy_path(cr.get()));
    Check(cr.get());
    if (shape.path->status != CAIRO_STATUS_SUCCESS) Fail(shape.path->status);
    // A pixel of margin each way, for the antialiased edge.
    shape.top = static_cast<int>(std::floor(y1 * outlines.scale)) - 1;
    shape.bottom = static_cast<int>(std::ceil(y2 * outlines.scale)) + 1;
    outlines.shapes.push_back(std::move(shape));
  }
  return outlines;
}

void CairoDrawing::StreamPng(int dpi, const std::function<void(std::string_view)>& write) const {
  const Outlines outlines = Outline(dpi);
  // Each thread draws its bands into a band of its own.
  const auto painters = [&outlines](int maxRows) -> PngBandFiller {
    std::shared_ptr<cairo_surface_t> band = BandSurface(outlines, maxRows);
    return [&outlines, band](int top, int rows, std::uint8_t* out, std::size_t stride) {
      PaintBand(outlines, band.get(), top, rows, out, stride);
    };
  };
  EncodePng(RgbaFormat(outlines.size, dpi, description_.title), painters, write);
}

std::string CairoDrawing::Png(int dpi) const {
  std::string bytes;
  StreamPng(dpi, [&bytes](std::string_view piece) { bytes.append(piece); });
  return bytes;
}

RgbaImage CairoDrawing::Pixels(int dpi) const {
  const Outlines outlines = Outline(dpi);
  const PixelSize& size = outlines.size;
  RgbaImage image{size.width, size.height, {}};
  image.pixels.resize(static_cast<size_t>(size.width) * 4 * static_cast<size_t>(size.height));
  const int bandRows = PngBandRows(RgbaFormat(size, dpi), {});
  const SurfacePtr band = BandSurface(outlines, bandRows);
  const std::size_t stride = static_cast<size_t>(size.width) * 4;
  for (int top = 0; top < size.height; top += bandRows)
    PaintBand(outlines, band.get(), top, std::min(bandRows, size.height - top),
              image.pixels.data() + stride * static_cast<size_t>(top), stride);
  return image;
}

}  // namespace zek

#include "cairo/cairo_drawing.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <unistd.h>

#include "base/failure.h"
#include "base/number_format.h"
#include "cairo/font_face.h"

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
    const std::string& bytes = FontFileBytes(font);
    SharedFreeType& freeType = FreeType();
    FT_Face face = nullptr;
    {
      const std::lock_guard<std::mutex> held(freeType.lock);
      if (!freeType.library && FT_Init_FreeType(&freeType.library) != 0) throw FatalError("FreeType cannot start");
      if (FT_New_Memory_Face(freeType.library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                             static_cast<FT_Long>(bytes.size()), 0, &face) != 0)
        throw FatalError(std::string("cannot read the font ") + FontFileOf(font).postScriptName);
    }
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

struct CairoDrawing::Operation {
  enum Kind { Fill, Stroke, Text } kind = Fill;
  CairoDrawing::Colour colour;
  std::vector<std::pair<double, double>> points;  // the outline, or the stroke's two ends
  double width = 0;                               // of the stroke
  double angle = 0, size = 0;                     // of the text
  Font font = Font::HelveticaBold;
  std::string utf8;
};

namespace {

void Render(cairo_t* cr, const std::vector<CairoDrawing::Operation>& operations, RenderFonts& fonts) {
  cairo_font_options_t* options = cairo_font_options_create();
  // The glyphs stand where their unhinted widths put them, as in the PostScript file.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (const CairoDrawing::Operation& o : operations) {
    cairo_set_source_rgb(cr, o.colour.red, o.colour.green, o.colour.blue);
    cairo_new_path(cr);
    switch (o.kind) {
      case CairoDrawing::Operation::Fill:
        for (const auto& [x, y] : o.points) cairo_line_to(cr, x, y);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
      case CairoDrawing::Operation::Stroke:
        cairo_move_to(cr, o.points[0].first, o.points[0].second);
        cairo_line_to(cr, o.points[1].first, o.points[1].second);
        cairo_set_line_width(cr, o.width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        break;
      case CairoDrawing::Operation::Text:
        cairo_save(cr);
        cairo_translate(cr, o.points[0].first, o.points[0].second);
        // Counter-clockwise on the page is clockwise in cairo's downward y.
        cairo_rotate(cr, -o.angle * kPi / 180);
        cairo_set_font_face(cr, fonts.Face(o.font));
        cairo_set_font_size(cr, o.size);
        cairo_move_to(cr, 0, 0);
        cairo_show_text(cr, o.utf8.c_str());
        cairo_new_path(cr);
        cairo_restore(cr);
        break;
    }
  }
  Check(cr);
}

}  // namespace

CairoDrawing::CairoDrawing(EpsBox box) : box_(box) {}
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
  fill.kind = Operation::Fill;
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
  dot.kind = Operation::Stroke;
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
  words.kind = Operation::Text;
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

// The bytes of a surface that `create` makes on a stream into them, with `operations`
// rendered into it; `prepare` gives the surface its settings, and `showPage` ends the page
// before the surface is finished.
template <typename Create, typename Prepare>
std::string StreamedBytes(const Create& create, const Prepare& prepare, bool showPage,
                          const std::vector<CairoDrawing::Operation>& operations) {
  std::string bytes;
  {
    SurfacePtr surface(create(Append, &bytes), cairo_surface_destroy);
    prepare(surface.get());
    RenderFonts fonts;
    ContextPtr cr(cairo_create(surface.get()), cairo_destroy);
    Render(cr.get(), operations, fonts);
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
      [&creationDate](cairo_surface_t* surface) {
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "ZEK-LOGO");
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "zek-logo");
        if (!creationDate.empty())
          cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, creationDate.c_str());
      },
      true, operations_);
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

}  // namespace

std::string CairoDrawing::Svg() const {
  std::string svg = StreamedBytes(
      [this](cairo_write_func_t write, void* closure) {
        return cairo_svg_surface_create_for_stream(write, closure, Width(), Height());
      },
      [](cairo_surface_t* surface) { cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PT); }, false,
      operations_);
  NumberSurfaceGroup(svg);
  return svg;
}

CairoDrawing::PixelSize CairoDrawing::PngSize(int dpi) const {
  return {static_cast<int>(RoundHalfEven(Width() * dpi / 72)), static_cast<int>(RoundHalfEven(Height() * dpi / 72))};
}

namespace {

// libpng's output into a string. No exception may pass through libpng's C code: a
// failure goes back as libpng's own error, once the handler is left.
void AppendPng(png_structp png, png_bytep data, png_size_t length) {
  bool failed = false;
  try {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    failed = true;
  }
  if (failed) png_error(png, "not enough memory");
}

// Runs calls of libpng, which reports a failure by a long jump back here; `call` holds
// nothing that needs destroying, so the jump skips no destructor.
template <typename Call>
bool PngCalls(png_structp png, const Call& call) {
  if (setjmp(png_jmpbuf(png))) return false;
  call();
  return true;
}

// libpng reports through these, and the failure is told once, by the caller, as out of
// memory when that was libpng's reason.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  if (std::strstr(message, "memory")) *static_cast<bool*>(png_get_error_ptr(png)) = true;
  png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

// A PNG picture of 8-bit RGBA rows, made row by row into a string.
class PngWriter {
 public:
  PngWriter(int width, int height, int dpi) {
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, &outOfMemory_, OnPngError, OnPngWarning);
    info_ = png_ ? png_create_info_struct(png_) : nullptr;
    if (!info_) throw FatalError("out of memory");
    const auto perMetre = static_cast<png_uint_32>(std::lround(dpi / 0.0254));
    Check(PngCalls(png_, [&] {
      png_set_write_fn(png_, &bytes_, AppendPng, nullptr);
      png_set_IHDR(png_, info_, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                   PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                   PNG_FILTER_TYPE_DEFAULT);
      png_set_pHYs(png_, info_, perMetre, perMetre, PNG_RESOLUTION_METER);
      // Adaptive filtering tries every filter on every row, which costs more than all the
      // drawing; the "up" filter alone, with run-length compression, suits the wide flat
      // areas of the logo and makes a smaller file in a third of the time.
      png_set_filter(png_, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
      png_set_compression_strategy(png_, Z_RLE);
      png_write_info(png_, info_);
    }));
  }
  ~PngWriter() { png_destroy_write_struct(&png_, &info_); }
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  void Row(const png_byte* rgba) {
    Check(PngCalls(png_, [&] { png_write_row(png_, rgba); }));
  }
  std::string End() {
    Check(PngCalls(png_, [&] { png_write_end(png_, info_); }));
    return std::move(bytes_);
  }

 private:
  void Check(bool done) const {
    if (!done) throw FatalError(outOfMemory_ ? "out of memory" : "libpng cannot make the PNG picture");
  }
  bool outOfMemory_ = false;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  std::string bytes_;
};

}  // namespace

std::string CairoDrawing::Png(int dpi) const {
  const PixelSize size = PngSize(dpi);
  PngWriter png(size.width, size.height, dpi);
  RenderRgbaRows(dpi, [&png](const std::uint8_t* rgba) { png.Row(rgba); });
  return png.End();
}

RgbaImage CairoDrawing::Pixels(int dpi) const {
  const PixelSize size = PngSize(dpi);
  RgbaImage image{size.width, size.height, {}};
  RenderRgbaRows(dpi, [&image, &size](const std::uint8_t* rgba) {
    image.pixels.insert(image.pixels.end(), rgba, rgba + static_cast<size_t>(size.width) * 4);
  });
  return image;
}

void CairoDrawing::RenderRgbaRows(int dpi, const std::function<void(const std::uint8_t*)>& takeRow) const {
  const PixelSize size = PngSize(dpi);
  if (size.width < 1 || size.height < 1 || size.width > 32767 || size.height > 32767)
    throw FatalError("a picture of " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                     " pixels is beyond cairo");
  std::vector<std::uint8_t> row(static_cast<size_t>(size.width) * 4);
  // The picture is drawn in bands, each all of the drawing clipped to its rows, so that a
  // large picture needs the memory of one band, not of the whole.
  constexpr int kBandRows = 256;
  const double scale = static_cast<double>(dpi) / 72;
  RenderFonts fonts;
  // One band's memory serves every band, cleared before each.
  SurfacePtr band(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, std::min(kBandRows, size.height)),
                  cairo_surface_destroy);
  if (const cairo_status_t status = cairo_surface_status(band.get()); status != CAIRO_STATUS_SUCCESS) Fail(status);
  for (int top = 0; top < size.height; top += kBandRows) {
    const int rows = std::min(kBandRows, size.height - top);
    {
      ContextPtr cr(cairo_create(band.get()), cairo_destroy);
      cairo_set_operator(cr.get(), CAIRO_OPERATOR_CLEAR);
      cairo_paint(cr.get());
      cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
      cairo_translate(cr.get(), 0, -top);
      cairo_scale(cr.get(), scale, scale);
      Render(cr.get(), operations_, fonts);
    }
    cairo_surface_flush(band.get());
    const unsigned char* pixels = cairo_image_surface_get_data(band.get());
    const int stride = cairo_image_surface_get_stride(band.get());
    for (int y = 0; y < rows; ++y) {
      const auto* argb = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * stride);
      for (int x = 0; x < size.width; ++x) {
        // cairo keeps the colour multiplied by the alpha; PNG keeps it apart.
        const std::uint32_t p = argb[x];
        const unsigned alpha = p >> 24;
        std::uint8_t* out = &row[static_cast<size_t>(x) * 4];
        out[3] = static_cast<std::uint8_t>(alpha);
        // Most pixels are wholly covered or wholly clear, and need no division.
        if (alpha == 0xFF || alpha == 0) {
          out[0] = static_cast<std::uint8_t>(p >> 16);
          out[1] = static_cast<std::uint8_t>(p >> 8);
          out[2] = static_cast<std::uint8_t>(p);
          continue;
        }
        const auto unmultiply = [alpha](unsigned c) { return static_cast<std::uint8_t>((c * 255 + alpha / 2) / alpha); };
        out[0] = unmultiply((p >> 16) & 0xFF);
        out[1] = unmultiply((p >> 8) & 0xFF);
        out[2] = unmultiply(p & 0xFF);
      }
      takeRow(row.data());
    }
  }
}

}  // namespace zek

/*
 * Fills the module's table with two functions that run a job through DrawnFile and pass the
 * recorded drawing to StreamPng or Pixels, and hands out that table through zek_module.
 */
#include "cairo/cairo_files.h"

#include "base/module.h"
#include "cairo/png_picture.h"
#include "vector/drawn_file.h"

namespace zek {

namespace {

// The caller's own fault, when `write` gives one, is given back as it is.
Result<void> PngStream(const DrawingFileJob& job, const PictureSize& picture, const PngWriter& write) {
  return DrawnFile<void>(job, [&picture, &write](const RecordedDrawing& drawing) -> Result<void> {
    // StreamPng tells only whether it was stopped, so the latest result of `write` is kept here
    // for its fault to be returned.
    Result<void> written;
    const bool whole = StreamPng(drawing, picture, [&write, &written](std::string_view bytes) {
      written = write(bytes);
      return written.Ok();
    });
    if (!whole) return written;
    return {};
  });
}

Result<RgbaImage> PngPixels(const DrawingFileJob& job, const PictureSize& picture) {
  return DrawnFile<RgbaImage>(
      job, [&picture](const RecordedDrawing& drawing) -> Result<RgbaImage> { return Pixels(drawing, picture); });
}

constexpr CairoFiles kCairoFiles{PngStream, PngPixels};

}  // namespace

}  // namespace zek

const zek_module_table* zek_module() {
  static const zek_module_table table = zek::ModuleTableOf(zek::Module::Cairo, &zek::kCairoFiles);
  return &table;
}

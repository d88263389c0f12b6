#include "cairo/cairo_files.h"

#include <type_traits>

#include "base/failure.h"
#include "base/module.h"
#include "cairo/text_outline.h"

namespace zek {

namespace {

// What `make` gives of the drawing that `job` draws, or the reason why it cannot be made.
template <typename T, typename Make>
Result<T> Drawn(const CairoFileJob& job, const Make& make) {
  return FaultOfFailure([&]() -> Result<T> {
    CairoDrawing drawing(job.Box, job.Description, job.Ground);
    job.Draw(drawing);
    if constexpr (std::is_void_v<T>) {
      make(drawing);
      return {};
    } else {
      return make(drawing);
    }
  });
}

Result<std::string> Pdf(const CairoFileJob& job, const std::string& creationDate) {
  return Drawn<std::string>(job, [&creationDate](const CairoDrawing& drawing) { return drawing.Pdf(creationDate); });
}

Result<std::string> Svg(const CairoFileJob& job) {
  return Drawn<std::string>(job, [](const CairoDrawing& drawing) { return drawing.Svg(); });
}

Result<void> StreamPng(const CairoFileJob& job, const PictureSize& picture,
                       const std::function<void(std::string_view)>& write) {
  return Drawn<void>(job, [&picture, &write](const CairoDrawing& drawing) { drawing.StreamPng(picture, write); });
}

Result<RgbaImage> Pixels(const CairoFileJob& job, const PictureSize& picture) {
  return Drawn<RgbaImage>(job, [&picture](const CairoDrawing& drawing) { return drawing.Pixels(picture); });
}

constexpr CairoFiles kCairoFiles{Pdf, Svg, StreamPng, Pixels, TextOutline};

}  // namespace

}  // namespace zek

const zek_module_table* zek_module() {
  static const zek_module_table table = zek::ModuleTableOf(zek::Module::Cairo, &zek::kCairoFiles);
  return &table;
}

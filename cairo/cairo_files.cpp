#include "cairo/cairo_files.h"

#include <new>

#include "base/failure.h"
#include "cairo/text_outline.h"

namespace zek {

namespace {

// What `make` gives back: the file of the drawing that `job` draws, or the reason why it
// cannot be made.
template <typename Make>
auto Drawn(const CairoFileJob& job, const Make& make) -> Result<decltype(make(std::declval<CairoDrawing&>()))> {
  try {
    CairoDrawing drawing(job.Box, job.Description);
    job.Draw(drawing);
    return make(drawing);
  } catch (const FatalError& e) {
    return Fault{e.what()};
  } catch (const std::bad_alloc&) {
    return Fault{"out of memory"};
  }
}

Result<std::string> Pdf(const CairoFileJob& job, const std::string& creationDate) {
  return Drawn(job, [&creationDate](const CairoDrawing& drawing) { return drawing.Pdf(creationDate); });
}

Result<std::string> Svg(const CairoFileJob& job) {
  return Drawn(job, [](const CairoDrawing& drawing) { return drawing.Svg(); });
}

Result<void> StreamPng(const CairoFileJob& job, int dpi, const std::function<void(std::string_view)>& write) {
  try {
    CairoDrawing drawing(job.Box, job.Description);
    job.Draw(drawing);
    drawing.StreamPng(dpi, write);
    return {};
  } catch (const FatalError& e) {
    return Fault{e.what()};
  } catch (const std::bad_alloc&) {
    return Fault{"out of memory"};
  }
}

Result<RgbaImage> Pixels(const CairoFileJob& job, int dpi) {
  return Drawn(job, [dpi](const CairoDrawing& drawing) { return drawing.Pixels(dpi); });
}

constexpr CairoFiles kCairoFiles{Pdf, Svg, StreamPng, Pixels, TextOutline};

}  // namespace

}  // namespace zek

const zek::CairoFiles* zek_cairo_files() { return &zek::kCairoFiles; }

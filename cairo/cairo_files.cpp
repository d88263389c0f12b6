#include "cairo/cairo_files.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>

#include "base/failure.h"
#include "base/module.h"

namespace zek {

namespace {

// What `make` gives of the drawing that `job` draws, or the reason why it cannot be made:
// what this folder throws from inside a drawing (no font, a failure of cairo or FreeType),
// a failed allocation and threads that cannot start end here, as the Fault that the
// module gives.
template <typename T, typename Make>
Result<T> Drawn(const CairoFileJob& job, const Make& make) {
  try {
    CairoDrawing drawing(job.Box, job.Description, job.Ground);
    job.Draw(drawing);
    return make(drawing);
  } catch (const FatalError& e) {
    return Fault{e.what()};
  } catch (const std::bad_alloc&) {
    return Fault{"out of memory"};
  } catch (const std::system_error& e) {
    // The PNG's threads could not be started (a limit on memory or processes).
    return Fault{e.code().value() == ENOMEM ? "out of memory" : std::strerror(e.code().value())};
  }
}

Result<std::string> Pdf(const CairoFileJob& job, const std::string& creationDate) {
  return Drawn<std::string>(
      job, [&creationDate](const CairoDrawing& drawing) -> Result<std::string> { return drawing.Pdf(creationDate); });
}

Result<std::string> Svg(const CairoFileJob& job) {
  return Drawn<std::string>(job, [](const CairoDrawing& drawing) -> Result<std::string> { return drawing.Svg(); });
}

// The caller's own fault, when `write` gives one, is given back as it is.
Result<void> StreamPng(const CairoFileJob& job, const PictureSize& picture, const PngWriter& write) {
  return Drawn<void>(job, [&picture, &write](const CairoDrawing& drawing) -> Result<void> {
    Result<void> written;
    const bool whole = drawing.StreamPng(picture, [&write, &written](std::string_view bytes) {
      written = write(bytes);
      return written.Ok();
    });
    if (!whole) return written;
    return {};
  });
}

Result<RgbaImage> Pixels(const CairoFileJob& job, const PictureSize& picture) {
  return Drawn<RgbaImage>(
      job, [&picture](const CairoDrawing& drawing) -> Result<RgbaImage> { return drawing.Pixels(picture); });
}

constexpr CairoFiles kCairoFiles{Pdf, Svg, StreamPng, Pixels};

}  // namespace

}  // namespace zek

const zek_module_table* zek_module() {
  static const zek_module_table table = zek::ModuleTableOf(zek::Module::Cairo, &zek::kCairoFiles);
  return &table;
}

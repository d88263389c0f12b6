/*
 * Turns a drawing job into the bytes of a PDF or an SVG, both by way of DrawnFile and a
 * RecordedDrawing, and offers the two functions through the module's table.
 */
#include "vector/vector_files.h"

#include "base/module.h"
#include "vector/drawn_file.h"

namespace zek {

namespace {

Result<std::string> Pdf(const DrawingFileJob& job, const std::string& creationDate) {
  // The date is captured by reference, uncopied: the caller's string outlives this call.
  return DrawnFile<std::string>(job, [&creationDate](const RecordedDrawing& drawing) -> Result<std::string> {
    return drawing.Pdf(creationDate);
  });
}

Result<std::string> Svg(const DrawingFileJob& job) {
  return DrawnFile<std::string>(job, [](const RecordedDrawing& drawing) -> Result<std::string> { return drawing.Svg(); });
}

constexpr VectorFiles kVectorFiles{Pdf, Svg};

}  // namespace

}  // namespace zek

const zek_module_table* zek_module() {
  // Built once, on the first call; later calls return the same address.
  static const zek_module_table table = zek::ModuleTableOf(zek::Module::Vector, &zek::kVectorFiles);
  return &table;
}

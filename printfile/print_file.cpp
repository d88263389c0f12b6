#include "printfile/print_file.h"

#include "base/failure.h"
#include "base/module.h"
#include "cairo/text_outline.h"
#include "printfile/output_profile.h"
#include "printfile/pdfx_file.h"
#include "printfile/print_drawing.h"

namespace zek {

namespace {

Result<std::string> Pdfx(const PrintFileJob& job) {
  return FaultOfFailure([&job]() -> Result<std::string> {
    Result<OutputProfile> profile = OutputProfile::ReadOrDefault(job.OutputProfile);
    if (!profile) return profile.Failure();
    // The letters from the fonts' shared outlines, which this module carries itself, so
    // that a print file needs no cairo.
    PrintDrawing print(*profile, job.SpotColours, job.TextOutline ? job.TextOutline : TextOutline);
    job.Draw(print);
    return PdfxFile(print, *profile, {job.Box, job.BleedMm, job.Title, job.Date});
  });
}

Result<void> CheckProfile(const std::string& path) {
  const Result<OutputProfile> profile = OutputProfile::ReadOrDefault(path);
  if (!profile) return profile.Failure();
  return {};
}

constexpr PrintFiles kPrintFiles{Pdfx, CheckProfile};

}  // namespace

}  // namespace zek

const zek_module_table* zek_module() {
  static const zek_module_table table = zek::ModuleTableOf(zek::Module::PrintFile, &zek::kPrintFiles);
  return &table;
}

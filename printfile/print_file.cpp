#include "printfile/print_file.h"

#include <new>

#include "base/failure.h"
#include "base/module.h"
#include "fonts/text_outline.h"
#include "printfile/output_profile.h"
#include "printfile/pdfx_file.h"
#include "printfile/print_drawing.h"

namespace zek {

namespace {

// What this folder throws from inside the drawing (no font, a failure of LittleCMS or of
// the compression) and a failed allocation end here, as the Fault that the module gives.
Result<std::string> Pdfx(const PrintFileJob& job) {
  try {
    Result<OutputProfile> profile = OutputProfile::ReadOrDefault(job.OutputProfile);
    if (!profile) return profile.Failure();
    // The letters from the fonts' shared outlines, which this module carries itself, so
    // that a print file needs no cairo.
    PrintDrawing print(*profile, job.SpotColours, job.TextOutline ? job.TextOutline : TextOutline, job.WhiteInk);
    const StickerCut& sticker = job.Sticker;
    if (sticker.CutRadius > 0) print.StickerGround(sticker.CentreX, sticker.CentreY, sticker.GroundRadius);
    job.Draw(print);
    if (sticker.CutRadius > 0) print.CutContour(sticker.CentreX, sticker.CentreY, sticker.CutRadius);
    if (!job.Back) return PdfxFile(print, *profile, {job.Box, job.BleedMm, job.Title, job.Date});
    PrintDrawing back(*profile, job.SpotColours, job.TextOutline ? job.TextOutline : TextOutline, job.WhiteInk);
    job.Back(back);
    const PrintDrawing* const pages[] = {&print, &back};
    return PdfxFile(pages, *profile, {job.Box, job.BleedMm, job.Title, job.Date});
  } catch (const FatalError& e) {
    return Fault{e.what()};
  } catch (const std::bad_alloc&) {
    return Fault{"out of memory"};
  }
}

Result<void> CheckProfile(const std::string& path) {
  const Result<OutputProfile> profile = OutputProfile::ReadOrDefault(path);
  if (!profile) return profile.Failure();
  return {};
}

Result<PrintInks> Inks(const std::string& path, double red, double green, double blue) {
  try {
    const Result<OutputProfile> profile = OutputProfile::ReadOrDefault(path);
    if (!profile) return profile.Failure();
    const Cmyk inks = profile->FromRgb(red, green, blue);
    const std::string file = path.empty() ? DefaultOutputProfilePath : path;
    return PrintInks{inks.C, inks.M, inks.Y, inks.K,
                     profile->Description().empty() ? file.substr(file.find_last_of('/') + 1) : profile->Description()};
  } catch (const FatalError& e) {
    return Fault{e.what()};
  } catch (const std::bad_alloc&) {
    return Fault{"out of memory"};
  }
}

constexpr PrintFiles kPrintFiles{Pdfx, CheckProfile, Inks};

}  // namespace

}  // namespace zek

const zek_module_table* zek_module() {
  static const zek_module_table table = zek::ModuleTableOf(zek::Module::PrintFile, &zek::kPrintFiles);
  return &table;
}

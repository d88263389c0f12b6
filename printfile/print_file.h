#pragma once
#include <functional>
#include <string>

#include "base/result.h"
#include "drawing/destination.h"
#include "drawing/outline.h"
#include "drawing/page_geometry.h"

namespace zek {

// The print shop's file as the module that alone links qpdf and LittleCMS
// (Module::PrintFile), so that no other run loads them: PrintFiles are the entry points
// of its table (base/module.h).

// The print file's drawing and settings (PdfxSettings and PrintDrawing's).
struct PrintFileJob {
  EpsBox Box;
  std::function<void(DrawingDestination&)> Draw;
  TextOutlineFunction TextOutline;
  double BleedMm = 0;
  bool SpotColours = false;
  std::string OutputProfile;  // the profile's path; empty: DefaultOutputProfilePath
  std::string Title = "ZEK-LOGO";
  std::string Date;
};

struct PrintFiles {
  // PdfxFile's bytes of the drawing, or the reason why the profile cannot be used or the
  // file cannot be made (no font, a failure of LittleCMS or the PDF library, no memory).
  Result<std::string> (*Pdfx)(const PrintFileJob& job);
  // Whether the profile in `path` (empty: DefaultOutputProfilePath) can be used, and if
  // not why.
  Result<void> (*CheckProfile)(const std::string& path);
};

}  // namespace zek

#pragma once
#include <functional>
#include <string>

#include "base/result.h"
#include "vector/recorded_drawing.h"

namespace zek {

// The PDF and the SVG as the module that links the fonts' libraries (FreeType and
// fontconfig) and zlib and no drawing library (Module::Vector), so that a run writing
// only PostScript never loads them: VectorFiles are the entry points of its table
// (base/module.h). The PNG is cairo's module (cairo/cairo_files.h), with the same job.

// One file's drawing: the part of the page it shows, what it says of itself, what draws
// the page into the destination it is given, and the ground under it.
struct DrawingFileJob {
  CanvasBox Box;
  RecordedDrawing::Description Description;
  std::function<void(DrawingDestination&)> Draw;
  LogoGround Ground{};
};

// Each as RecordedDrawing's file of the same name, or the reason why it cannot be made
// (no font, a failure of FreeType, no memory).
struct VectorFiles {
  Result<std::string> (*Pdf)(const DrawingFileJob& job, const std::string& creationDate);
  Result<std::string> (*Svg)(const DrawingFileJob& job);
};

}  // namespace zek

#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "base/rgba_image.h"
#include "cairo/cairo_drawing.h"

namespace zek {

// The cairo files as the module that alone links cairo, fontconfig and FreeType
// (Module::Cairo), so that a run writing only PostScript never loads them: CairoFiles are
// the entry points of its table (base/module.h).

// One file's drawing: the part of the page it shows, what it says of itself, what draws
// the page into the destination it is given, and the ground under it.
struct CairoFileJob {
  CanvasBox Box;
  CairoDrawing::Description Description;
  std::function<void(DrawingDestination&)> Draw;
  LogoGround Ground{};
};

// Takes the PNG's bytes piece by piece; a fault stops the picture.
using PngWriter = std::function<Result<void>(std::string_view bytes)>;

// Each as CairoDrawing's file of the same name, or the reason why it cannot be made (no
// font, a failure of cairo or FreeType, no memory); StreamPng gives the fault of `write`
// as it is.
struct CairoFiles {
  Result<std::string> (*Pdf)(const CairoFileJob& job, const std::string& creationDate);
  Result<std::string> (*Svg)(const CairoFileJob& job);
  Result<void> (*StreamPng)(const CairoFileJob& job, const PictureSize& picture, const PngWriter& write);
  Result<RgbaImage> (*Pixels)(const CairoFileJob& job, const PictureSize& picture);
};

}  // namespace zek

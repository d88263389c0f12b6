#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "base/rgba_image.h"
#include "cairo/cairo_drawing.h"
#include "drawing/outline.h"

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

// Each as CairoDrawing's file of the same name, a failure (FatalError, no memory) given
// as its reason. What `Draw` or `write` throws besides goes on to the caller as it is.
struct CairoFiles {
  Result<std::string> (*Pdf)(const CairoFileJob& job, const std::string& creationDate);
  Result<std::string> (*Svg)(const CairoFileJob& job);
  Result<void> (*StreamPng)(const CairoFileJob& job, const PictureSize& picture,
                            const std::function<void(std::string_view)>& write);
  Result<RgbaImage> (*Pixels)(const CairoFileJob& job, const PictureSize& picture);
  // cairo/text_outline.h's, for the print file's letters.
  TextOutlineFunction TextOutline;
};

}  // namespace zek

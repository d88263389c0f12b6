#pragma once
#include <functional>
#include <string_view>

#include "base/result.h"
#include "base/rgba_image.h"
#include "drawing/page_geometry.h"
#include "vector/vector_files.h"

namespace zek {

// The PNG as the module that alone links cairo (Module::Cairo), so that a run writing no
// PNG never loads it: CairoFiles are the entry points of its table (base/module.h).

// Takes the PNG's bytes piece by piece; a fault stops the picture.
using PngWriter = std::function<Result<void>(std::string_view bytes)>;

// The PNG of the job's drawing (cairo/png_picture.h) streamed to `write`, and its pixels,
// or the reason why it cannot be made (no font, a failure of cairo or FreeType, no
// memory); StreamPng gives the fault of `write` as it is.
struct CairoFiles {
  Result<void> (*StreamPng)(const DrawingFileJob& job, const PictureSize& picture, const PngWriter& write);
  Result<RgbaImage> (*Pixels)(const DrawingFileJob& job, const PictureSize& picture);
};

}  // namespace zek

#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "base/rgba_image.h"
#include "drawing/page_geometry.h"
#include "vector/recorded_drawing.h"

namespace zek {

// The PNG of a recorded drawing, rasterised by cairo: the part of the page that the
// drawing shows, at a given resolution, on a transparent background (or its opaque
// ground), the canvas's centre in the picture's centre. A failure (no font, no memory, a
// size cairo cannot make) throws FatalError with the reason.

// The picture of the canvas at `dpi` pixels per inch: its size in inches times `dpi`,
// rounded each way.
PictureSize PictureAt(const RecordedDrawing& drawing, int dpi);

// The PNG's bytes of `picture`, handed to `write` piece by piece as they are made (on the
// calling thread, while other threads draw and compress), so that the file is never held
// whole. False when `write` stopped it by giving false.
[[nodiscard]] bool StreamPng(const RecordedDrawing& drawing, const PictureSize& picture,
                             const std::function<bool(std::string_view)>& write);
// The same bytes, whole.
std::string Png(const RecordedDrawing& drawing, const PictureSize& picture);
inline std::string Png(const RecordedDrawing& drawing, int dpi) { return Png(drawing, PictureAt(drawing, dpi)); }

// The same picture as the PNG, as its pixels.
RgbaImage Pixels(const RecordedDrawing& drawing, const PictureSize& picture);

}  // namespace zek

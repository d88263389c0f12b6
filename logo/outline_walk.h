#pragma once
#include <functional>

#include "drawing/destination.h"
#include "logo/page_frame.h"

namespace zek {

// Walks one outline table into `destination`: each outline as one path, begun at its
// first point and continued by a segment (OutlineWidth, round caps) to each further point.
// At the end of each outline `closeOutline` gets the last point walked and closes the
// path. The use picks the table (the monogram, or the emblem's left half) and its
// placement; `mirrored` draws the emblem's right half, mirrored about MirrorAxis. The
// emblem table holds one outline, the monogram table one per letter.
void DrawOutlineTable(DrawingDestination& destination, OutlineUse use, bool mirrored, float radius, float cx,
                      float cy, const std::function<void(PagePoint last)>& closeOutline);

}  // namespace zek

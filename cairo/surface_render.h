#pragma once
#include <cairo.h>

#include "vector/recorded_operation.h"

namespace zek {

// The recorded shapes on a cairo context, as the PNG takes its outlines from them.

// The settings of the fills that every context draws with.
void PrepareDrawing(cairo_t* cr);

// Makes the outline of a fill, or a stroke's line and pen, the current path.
void SetUpShape(cairo_t* cr, const RecordedDrawing::Operation& o);

}  // namespace zek

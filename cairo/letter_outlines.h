#pragma once
#include <cairo.h>

#include "vector/recorded_operation.h"

namespace zek {

// Makes the outlines of the text's letters the current path, from the fonts' shared glyph
// outlines (fonts/glyph_outlines.h), placed as the PDF places the text: from its point at
// its angle, each letter after the unhinted advance of the one before, without kerning.
// The PNG takes no font through cairo. A missing font throws FatalError.
void AppendLetterOutlines(cairo_t* cr, const RecordedDrawing::Operation& o);

}  // namespace zek

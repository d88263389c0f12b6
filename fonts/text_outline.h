#pragma once
#include <string_view>
#include <vector>

#include "drawing/outline.h"

namespace zek {

// The outlines of the glyphs of `text` (Latin-1 bytes) as the PDF, SVG and PNG set them: the
// same font (the free metric twin of `font`), unhinted, with the same widths,
// `size` units tall, the baseline starting at (x, y) and turned `angle` degrees
// counter-clockwise, as drawing/outline.h's TextOutlineFunction gives them. A missing font
// throws FatalError.
std::vector<OutlineElement> TextOutline(std::string_view text, Font font, double size, double x, double y,
                                        double angle);

}  // namespace zek

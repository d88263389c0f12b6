#pragma once
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "cairo/font_face.h"
#include "cairo/letter_outlines.h"
#include "cairo/recorded_operation.h"

namespace zek {

// The recorded operations drawn onto a cairo surface, as the PDF and the SVG are made.

// The settings of the text and the fills that every surface draws with.
void PrepareDrawing(cairo_t* cr);

// Makes the operation's outline, or the stroke's line and pen, the current path; text
// is set up at its place, size and angle in a saved state, which the caller restores.
void SetUpShape(cairo_t* cr, const CairoDrawing::Operation& o, RenderFonts& fonts);

// Renders the operations; text is set in cairo's fonts (`fonts`), or, given `letters`,
// filled as the letters' outlines.
void Render(cairo_t* cr, const std::vector<CairoDrawing::Operation>& operations, RenderFonts& fonts,
            LetterOutlines* letters);

// How a file sets its text: in the font, which the file then carries (the PDF embeds
// a subset of it), or as the letters' filled outlines.
enum class Letters { InTheFont, AsOutlines };

// The bytes of a surface that `create` makes on a stream into them, with `operations`
// rendered into it; `prepare` gives the surface its settings, and `showPage` ends the page
// before the surface is finished. A failure throws FatalError.
std::string StreamedBytes(const std::function<cairo_surface_t*(cairo_write_func_t, void*)>& create,
                          const std::function<void(cairo_surface_t*)>& prepare, bool showPage,
                          const std::vector<CairoDrawing::Operation>& operations, Letters letters);

}  // namespace zek

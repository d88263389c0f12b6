#include <cairo-pdf.h>

#include "cairo/cairo_drawing.h"
#include "cairo/surface_render.h"

namespace zek {

// The PDF: one page of the box's size, the text in the font, of which it embeds a subset.
std::string CairoDrawing::Pdf(const std::string& creationDate) const {
  return StreamedBytes(
      [this](cairo_write_func_t write, void* closure) {
        return cairo_pdf_surface_create_for_stream(write, closure, Width(), Height());
      },
      [this, &creationDate](cairo_surface_t* surface) {
        if (!description_.title.empty())
          cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, description_.title.c_str());
        if (!description_.subject.empty())
          cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_SUBJECT, description_.subject.c_str());
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "zek-logo " ZEK_VERSION);
        if (!creationDate.empty())
          cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, creationDate.c_str());
      },
      true, CanvasOperations(), Letters::InTheFont);
}

}  // namespace zek

#pragma once
#include <span>
#include <string>

#include "drawing/page_geometry.h"
#include "printfile/output_profile.h"
#include "printfile/print_drawing.h"

namespace zek {

// What the print file holds besides the drawing.
struct PdfxSettings {
  CanvasBox Box;       // the trimmed page, in points from the lower-left page corner
  double BleedMm = 0;  // how far the sheet reaches beyond the trimmed page on every side
  std::string Title = "ZEK-LOGO";
  std::string Date;  // creation and change, ISO 8601 in UTC ("2023-11-14T22:13:20Z"); empty: now
};

// The bleed that a print file may have, in mm.
inline constexpr double LargestBleedMm = 25;

// The bytes of a PDF/X-1a:2001 file (PDF 1.3) of one page with the drawing: its trim box the
// settings' box, its media box that grown by the bleed (and then a bleed box as large), an
// output intent of the press with `profile` embedded, and the document information that
// the standard asks for (title, dates, not trapped), written by the program's one PDF
// writer (vector/pdf_objects.h). The same drawing and settings give the same bytes. A
// failure to compress (no memory) throws FatalError.
std::string PdfxFile(const PrintDrawing& drawing, const OutputProfile& profile, const PdfxSettings& settings);
// The same with a page of each drawing, in their order, all of the settings' boxes (a
// card's front and back).
std::string PdfxFile(std::span<const PrintDrawing* const> drawings, const OutputProfile& profile,
                     const PdfxSettings& settings);

}  // namespace zek

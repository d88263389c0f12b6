/*
 * Builds a PDF with a page for each drawing by numbering the objects first and writing them
 * afterwards, so that the catalog, the page tree and the pages can name one another. Each page
 * takes its operators from its drawing's Content() and its resources from Spots() and
 * Overprints(). The names /Spot0 and so on, /Overprint and /Knockout are a contract with
 * PrintDrawing: a name changed on one side only leaves operators without their resource. The span
 * has to hold at least one drawing, as the first page is written unconditionally.
 */
#include "printfile/pdfx_file.h"

#include <string>
#include <utility>
#include <vector>

#include "base/deflate.h"
#include "base/failure.h"
#include "printfile/profile_stream.h"
#include "vector/pdf_date.h"
#include "vector/pdf_objects.h"

namespace zek {

namespace {

// A box's corners, in points to four places.
std::string Box(double llx, double lly, double urx, double ury) {
  return "[" + PdfNumbers({llx, lly, urx, ury}, 4) + "]";
}

// The colour space of a spot colour: its own plate, and its alternate in process inks,
// from none at tint 0 to all of the alternate at tint 1.
std::string Separation(const SpotColour& spot) {
  // With /N 1 the inks grow in a straight line with the tint: an alternate of 0.8 cyan gives 0.4
  // at tint 0.5.
  const Cmyk& a = spot.Alternate;
  return "[/Separation " + PdfName(spot.Name) + " /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [" +
         PdfNumbers({a.C, a.M, a.Y, a.K}, 4) + "] /N 1 >>]";
}

std::string Resources(const PrintDrawing& drawing) {
  std::string resources = "<<";
  if (!drawing.Spots().empty()) {
    resources += " /ColorSpace <<";
    // The index is the one that SpotIndex gave out, so the list's order must stay as the drawing
    // made it.
    for (size_t i = 0; i < drawing.Spots().size(); ++i)
      resources += " /Spot" + std::to_string(i) + " " + Separation(drawing.Spots()[i]);
    resources += " >>";
  }
  if (drawing.Overprints()) {
    const auto state = [](bool overprint) {
      const std::string on = overprint ? "true" : "false";
      // /OP governs strokes and /op fills. With /OPM 1 a DeviceCMYK component of 0 leaves its
      // plate as it was, so 0 0 0 1 k over a yellow tint keeps the yellow; in mode 0 it would
      // erase it.
      return "<< /Type /ExtGState /OP " + on + " /op " + on + " /OPM 1 >>";
    };
    resources += " /ExtGState << /Overprint " + state(true) + " /Knockout " + state(false) + " >>";
  }
  return resources + " >>";
}

}  // namespace

std::string PdfxFile(const PrintDrawing& drawing, const OutputProfile& profile, const PdfxSettings& settings) {
  const PrintDrawing* const drawings[] = {&drawing};
  return PdfxFile(drawings, profile, settings);
}

std::string PdfxFile(std::span<const PrintDrawing* const> drawings, const OutputProfile& profile,
                     const PdfxSettings& settings) {
  PdfObjects pdf("1.3");
  const int catalog = pdf.Reserve(), pages = pdf.Reserve(), page = pdf.Reserve(), contents = pdf.Reserve(),
            iccProfile = pdf.Reserve(), info = pdf.Reserve();
  // The first page's objects come before the profile's, those of any other after the
  // information's.
  std::vector<std::pair<int, int>> pageObjects = {{page, contents}};
  for (size_t i = 1; i < drawings.size(); ++i) {
    const int another = pdf.Reserve();
    pageObjects.push_back({another, pdf.Reserve()});
  }
  const std::string condition = PdfTextString(profile.Description().empty() ? "CMYK press" : profile.Description());
  pdf.Object(catalog, "<< /Type /Catalog /Pages " + PdfObjects::Ref(pages) +
                          "\n/OutputIntents [<< /Type /OutputIntent /S /GTS_PDFX /OutputConditionIdentifier (Custom)"
                          " /OutputCondition " +
                          condition + " /Info " + condition +
                          " /RegistryName (http://www.color.org) /DestOutputProfile " + PdfObjects::Ref(iccProfile) +
                          " >>] >>");
  std::string kids;
  // Entry i belongs to drawings[i], so the pages follow the drawings' order.
  for (const auto& [number, _] : pageObjects) kids += (kids.empty() ? "" : " ") + PdfObjects::Ref(number);
  pdf.Object(pages, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pageObjects.size()) + " >>");

  const CanvasBox& box = settings.Box;
  // 25.4 mm are 72 points, so a bleed of 3 mm adds 8.5039 points on each side. The media box's
  // lower-left corner may become negative; the trim box stays put, so the drawing's coordinates
  // need no shift.
  const double bleed = settings.BleedMm * 72 / 25.4;
  const std::string media = Box(box.llx - bleed, box.lly - bleed, box.urx + bleed, box.ury + bleed);
  const auto write = [&](size_t i) {
    const PrintDrawing& drawing = *drawings[i];
    const auto [number, stream] = pageObjects[i];
    pdf.Object(number, "<< /Type /Page /Parent " + PdfObjects::Ref(pages) + " /MediaBox " + media +
                           (settings.BleedMm > 0 ? " /BleedBox " + media : std::string()) + " /TrimBox " +
                           Box(box.llx, box.lly, box.urx, box.ury) + "\n/Resources " + Resources(drawing) +
                           " /Contents " + PdfObjects::Ref(stream) + " >>");
    const Result<std::string> content = Deflated(drawing.Content(), Deflation::Quick);
    if (!content) throw FatalError(content.Message() + " the page");
    pdf.Stream(stream, "", *content);
  };
  write(0);
  // The profile's stream compressed once, not for every file.
  pdf.Stream(iccProfile, "/N 4", *DeflatedProfile(profile.Bytes()));

  // One text serves both dates, so they agree even when an empty setting means now.
  const std::string date = PdfDate(settings.Date);
  std::string information = "<< /Title " + PdfTextString(settings.Title) +
                            " /Creator (zek-logo) /Producer (zek-logo)\n/CreationDate (" + date + ") /ModDate (" +
                            date + ") /Trapped /False\n/GTS_PDFXVersion (PDF/X-1:2001) /GTS_PDFXConformance "
                            "(PDF/X-1a:2001) >>";
  pdf.Object(info, information);
  for (size_t i = 1; i < drawings.size(); ++i) write(i);
  return pdf.Finished(catalog, info, true);
}

}  // namespace zek

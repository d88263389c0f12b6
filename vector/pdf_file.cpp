#include <cmath>
#include <array>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "base/deflate.h"
#include "base/failure.h"
#include "vector/recorded_drawing.h"
#include "vector/decimal_text.h"
#include "fonts/font_face.h"
#include "vector/pdf_date.h"
#include "vector/pdf_objects.h"
#include "fonts/pdf_font.h"
#include "vector/recorded_operation.h"

namespace zek {

// The PDF, written straight from the recorded operations: one page of the canvas's size
// in points, the shapes as paths, the texts in their fonts, each font embedded as a subset
// of the characters that the page sets (fonts/pdf_font.h) with the widths of Latin-1, so
// that the letters stand where the layout measured them and can be searched and copied.
// Nothing is shared between PDFs but the fonts' numbers and their recent subsets, which
// are read-only: any number of threads make PDFs at once.

namespace {

void AppendColour(std::string& out, const RecordedDrawing::Colour& colour, const char* op) {
  for (const double part : {colour.red, colour.green, colour.blue}) {
    AppendDecimal(out, part < 0 ? 0 : part > 1 ? 1 : part);
    out += ' ';
  }
  out += op;
  out += '\n';
}

// The page's content: the box's points (y down from the top) as the PDF's (y up).
std::string Content(const std::vector<RecordedDrawing::Operation>& operations, double height,
                    std::map<Font, int>& fonts) {
  std::string out;
  out.reserve(2048 + operations.size() * 160);
  for (const RecordedDrawing::Operation& o : operations) {
    switch (o.kind) {
      case RecordedDrawing::Operation::Kind::Fill:
        AppendColour(out, o.colour, "rg");
        for (size_t i = 0; i < o.points.size(); ++i) {
          AppendPoint(out, o.points[i].first, height - o.points[i].second);
          out += i == 0 ? " m\n" : " l\n";
        }
        out += "h f\n";
        break;
      case RecordedDrawing::Operation::Kind::Stroke:
        AppendColour(out, o.colour, "RG");
        AppendDecimal(out, o.width);
        out += " w 1 J\n";
        AppendPoint(out, o.points[0].first, height - o.points[0].second);
        out += " m ";
        AppendPoint(out, o.points[1].first, height - o.points[1].second);
        out += " l S\n";
        break;
      case RecordedDrawing::Operation::Kind::Text: {
        const int number = fonts.emplace(o.font, static_cast<int>(fonts.size()) + 1).first->second;
        const std::string latin1 = LatinText(o.utf8);
        // Counter-clockwise on the page, the size in the matrix.
        const double turn = o.angle * std::numbers::pi / 180;
        const double c = o.size * std::cos(turn), s = o.size * std::sin(turn);
        AppendColour(out, o.colour, "rg");
        out += "BT /F" + std::to_string(number) + " 1 Tf ";
        for (const double v : {c, s, -s, c}) {
          AppendDecimal(out, v);
          out += ' ';
        }
        AppendPoint(out, o.points[0].first, height - o.points[0].second);
        out += " Tm ";
        AppendPdfString(out, latin1);
        out += " Tj ET\n";
        break;
      }
    }
  }
  return out;
}

}  // namespace

std::string RecordedDrawing::Pdf(const std::string& creationDate) const {
  const std::vector<Operation> operations = CanvasOperations();
  std::map<Font, int> fontNumbers;
  const std::string content = Content(operations, Height(), fontNumbers);
  PdfObjects pdf("1.4");
  const int catalog = pdf.Reserve(), pages = pdf.Reserve(), page = pdf.Reserve(), contents = pdf.Reserve();
  std::string fontResources;
  std::vector<std::pair<const PdfFont*, int>> fonts;
  std::map<const PdfFont*, std::array<bool, 256>> used;
  for (const Operation& o : operations)
    if (o.kind == Operation::Kind::Text)
      for (const char c : LatinText(o.utf8)) used[&PdfFontOf(o.font)][static_cast<unsigned char>(c)] = true;
  for (const auto& [font, number] : fontNumbers) {
    const int object = pdf.Reserve();
    fonts.emplace_back(&PdfFontOf(font), object);
    fontResources += " /F" + std::to_string(number) + " " + PdfObjects::Ref(object);
    pdf.Reserve(), pdf.Reserve();  // its descriptor and its outlines, the two after it
  }
  const int info = pdf.Reserve();
  pdf.Object(catalog, "<< /Type /Catalog /Pages " + PdfObjects::Ref(pages) + " >>");
  pdf.Object(pages, "<< /Type /Pages /Kids [" + PdfObjects::Ref(page) + "] /Count 1 >>");
  pdf.Object(page, "<< /Type /Page /Parent " + PdfObjects::Ref(pages) + " /MediaBox [0 0 " +
                       PdfNumbers({Width(), Height()}) + "] /Contents " + PdfObjects::Ref(contents) +
                       " /Resources << /Font <<" + fontResources + " >> >> >>");
  const Result<std::string> compressed = Deflated(content, Deflation::Quick);
  if (!compressed) throw FatalError(compressed.Message() + " the page");
  pdf.Stream(contents, "", *compressed);
  for (const auto& [font, object] : fonts) {
    const std::shared_ptr<const PdfFontSubset> subset = PdfSubsetOf(*font, used[font]);
    std::string widths;
    for (int code = 32; code < 256; ++code) {
      AppendDecimal(widths, font->widths[code]);
      widths += code % 16 == 15 ? '\n' : ' ';
    }
    pdf.Object(object, "<< /Type /Font /Subtype /Type1 /BaseFont /" + subset->name +
                           " /FirstChar 32 /LastChar 255 /Encoding /WinAnsiEncoding /FontDescriptor " +
                           PdfObjects::Ref(object + 1) + "\n/Widths [" + widths + "] >>");
    pdf.Object(object + 1, "<< /Type /FontDescriptor /FontName /" + subset->name + " /Flags " +
                               std::to_string(font->flags) + " /FontBBox [" +
                               PdfNumbers({font->bbox[0], font->bbox[1], font->bbox[2], font->bbox[3]}) +
                               "] /ItalicAngle " + PdfNumbers({font->italicAngle}) + " /Ascent " +
                               PdfNumbers({font->ascent}) + " /Descent " + PdfNumbers({font->descent}) + " /CapHeight " +
                               PdfNumbers({font->capHeight}) + " /StemV " + PdfNumbers({font->stemV}) + " /FontFile3 " +
                               PdfObjects::Ref(object + 2) + " >>");
    pdf.Stream(object + 2, "/Subtype /Type1C", subset->deflatedCff);
  }
  std::string information = "<< /Creator (zek-logo " ZEK_VERSION ") /Producer (zek-logo " ZEK_VERSION ")";
  if (!description_.title.empty()) information += "\n/Title " + PdfTextString(description_.title);
  if (!description_.subject.empty()) information += "\n/Subject " + PdfTextString(description_.subject);
  information += "\n/CreationDate (" + PdfDate(creationDate) + ") >>";
  pdf.Object(info, information);
  return pdf.Finished(catalog, info);
}

}  // namespace zek

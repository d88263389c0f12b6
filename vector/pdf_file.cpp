#include <zlib.h>

#include <cmath>
#include <array>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "base/failure.h"
#include "vector/recorded_drawing.h"
#include "vector/decimal_text.h"
#include "fonts/font_face.h"
#include "vector/pdf_date.h"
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

// A string of PDF text: the bytes as they are, with the delimiters and the bytes beyond
// ASCII escaped.
void AppendString(std::string& out, std::string_view bytes) {
  out += '(';
  for (const char c : bytes) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += c;
    } else if (code < 32 || code > 126) {
      out += '\\';
      out += static_cast<char>('0' + (code >> 6));
      out += static_cast<char>('0' + ((code >> 3) & 7));
      out += static_cast<char>('0' + (code & 7));
    } else {
      out += c;
    }
  }
  out += ')';
}

// A text string of the document's information: plain where it is printable ASCII, else
// UTF-16 with its byte order mark, from the UTF-8 it is given.
std::string InfoString(const std::string& utf8) {
  bool plain = true;
  for (const char c : utf8) plain = plain && static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) < 127;
  std::string out;
  if (plain) {
    AppendString(out, utf8);
    return out;
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  out = "<FEFF";
  for (size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    unsigned code = byte;
    int more = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    if (more > 0) code = byte & (0x3F >> more);
    ++i;
    for (; more > 0 && i < utf8.size(); --more, ++i) code = code << 6 | (static_cast<unsigned char>(utf8[i]) & 0x3Fu);
    const auto unit = [&out](unsigned u) {
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(u >> shift) & 15];
    };
    if (code >= 0x10000) {
      unit(0xD800 + ((code - 0x10000) >> 10));
      unit(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      unit(code);
    }
  }
  out += '>';
  return out;
}

// The page's content compressed, quickly (the page is small, and a new one is made for
// every request), with a small window and hash: zlib's default state of 256 KiB, made
// and zeroed for every file, would cost more than the compressing.
std::string Deflated(const std::string& bytes) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 13, 6, Z_DEFAULT_STRATEGY) != Z_OK)
    throw FatalError("zlib cannot compress the page");
  std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (status != Z_STREAM_END) throw FatalError("zlib cannot compress the page");
  return out;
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
        AppendString(out, latin1);
        out += " Tj ET\n";
        break;
      }
    }
  }
  return out;
}

// The file's objects, numbered from 1, and their places.
class PdfObjects {
 public:
  PdfObjects() { out_ = "%PDF-1.4\n%\xb5\xed\xae\xfb\n"; }
  int Reserve() { return static_cast<int>(++count_); }
  void Begin(int number) {
    if (offsets_.size() < static_cast<size_t>(number)) offsets_.resize(number);
    offsets_[number - 1] = out_.size();
    out_ += std::to_string(number) + " 0 obj\n";
  }
  void Object(int number, const std::string& body) {
    Begin(number);
    out_ += body;
    out_ += "\nendobj\n";
  }
  void Stream(int number, const std::string& dictionary, const std::string& deflated) {
    Begin(number);
    out_ += "<< " + dictionary + " /Filter /FlateDecode /Length " + std::to_string(deflated.size()) + " >>\nstream\n";
    out_ += deflated;
    out_ += "\nendstream\nendobj\n";
  }
  std::string Finished(int root, int info) {
    const size_t xref = out_.size();
    out_ += "xref\n0 " + std::to_string(count_ + 1) + "\n0000000000 65535 f \n";
    char entry[24];
    for (const size_t offset : offsets_) {
      std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
      out_ += entry;
    }
    out_ += "trailer\n<< /Size " + std::to_string(count_ + 1) + " /Root " + Ref(root) + " /Info " + Ref(info) +
            " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return std::move(out_);
  }
  static std::string Ref(int number) { return std::to_string(number) + " 0 R"; }

 private:
  std::string out_;
  size_t count_ = 0;
  std::vector<size_t> offsets_;
};

std::string Numbers(std::initializer_list<double> values) {
  std::string out;
  for (const double v : values) {
    if (!out.empty()) out += ' ';
    AppendDecimal(out, v);
  }
  return out;
}

}  // namespace

std::string RecordedDrawing::Pdf(const std::string& creationDate) const {
  const std::vector<Operation> operations = CanvasOperations();
  std::map<Font, int> fontNumbers;
  const std::string content = Content(operations, Height(), fontNumbers);
  PdfObjects pdf;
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
                       Numbers({Width(), Height()}) + "] /Contents " + PdfObjects::Ref(contents) +
                       " /Resources << /Font <<" + fontResources + " >> >> >>");
  pdf.Stream(contents, "", Deflated(content));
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
                               Numbers({font->bbox[0], font->bbox[1], font->bbox[2], font->bbox[3]}) +
                               "] /ItalicAngle " + Numbers({font->italicAngle}) + " /Ascent " +
                               Numbers({font->ascent}) + " /Descent " + Numbers({font->descent}) + " /CapHeight " +
                               Numbers({font->capHeight}) + " /StemV " + Numbers({font->stemV}) + " /FontFile3 " +
                               PdfObjects::Ref(object + 2) + " >>");
    pdf.Stream(object + 2, "/Subtype /Type1C", subset->deflatedCff);
  }
  std::string information = "<< /Creator (zek-logo " ZEK_VERSION ") /Producer (zek-logo " ZEK_VERSION ")";
  if (!description_.title.empty()) information += "\n/Title " + InfoString(description_.title);
  if (!description_.subject.empty()) information += "\n/Subject " + InfoString(description_.subject);
  information += "\n/CreationDate (" + PdfDate(creationDate) + ") >>";
  pdf.Object(info, information);
  return pdf.Finished(catalog, info);
}

}  // namespace zek

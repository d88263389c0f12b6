#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "base/markup_text.h"
#include "vector/recorded_drawing.h"
#include "vector/decimal_text.h"
#include "fonts/font_face.h"
#include "fonts/glyph_outlines.h"
#include "vector/recorded_operation.h"

namespace zek {

// The SVG, written straight from the recorded operations: the box's size in pt with a
// matching viewBox, one path a filled outline, a dot or a text run, the letters as their
// filled outlines from the fonts' shared glyphs (so it needs no font to be shown), and
// the title and description, which browsers show and screen readers read.

namespace {

// "#rrggbb" of a colour whose parts run from 0 to 1.
void AppendColour(std::string& out, const RecordedDrawing::Colour& colour) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '#';
  for (const double part : {colour.red, colour.green, colour.blue}) {
    const long value = std::lround(std::clamp(part, 0.0, 1.0) * 255);
    out += kHex[value >> 4];
    out += kHex[value & 15];
  }
}

void AppendFill(std::string& out, const RecordedDrawing::Operation& o) {
  out += "<path d=\"M";
  for (size_t i = 0; i < o.points.size(); ++i) {
    out += i == 1 ? " L " : " ";
    AppendPoint(out, o.points[i].first, o.points[i].second);
  }
  out += " Z\" fill=\"";
  AppendColour(out, o.colour);
  out += "\"/>\n";
}

void AppendStroke(std::string& out, const RecordedDrawing::Operation& o) {
  out += "<path d=\"M ";
  AppendPoint(out, o.points[0].first, o.points[0].second);
  out += " L ";
  AppendPoint(out, o.points[1].first, o.points[1].second);
  out += "\" fill=\"none\" stroke=\"";
  AppendColour(out, o.colour);
  out += "\" stroke-width=\"";
  AppendDecimal(out, o.width);
  out += "\" stroke-linecap=\"round\"/>\n";
}

// The text's letters, placed as the PDF places them: from the baseline's start at the
// text's angle, each letter after the advance of the one before.
void AppendText(std::string& out, const RecordedDrawing::Operation& o, std::string& latin1) {
  latin1 = LatinText(o.utf8);
  const FontGlyphs& glyphs = GlyphsFor(o.font, latin1);
  const double scale = o.size / glyphs.unitsPerEm;
  const double turn = o.angle * std::numbers::pi / 180;
  // Font units (y up) to the box's points (y down), turned counter-clockwise on the page.
  const double xx = scale * std::cos(turn), xy = scale * std::sin(turn);
  const double x0 = o.points[0].first, y0 = o.points[0].second;
  const auto map = [&](double fx, double fy, double& x, double& y) {
    x = x0 + fx * xx - fy * xy;
    y = y0 - fx * xy - fy * xx;
  };
  const size_t start = out.size();
  out += "<path d=\"";
  ForEachTextElement(glyphs, latin1, map, [&out](OutlineElement::Kind kind, const double* p, int points) {
    switch (kind) {
      case OutlineElement::Move: out += "M "; break;
      case OutlineElement::Line: out += "L "; break;
      case OutlineElement::Curve: out += "C "; break;
      case OutlineElement::Close: out += "Z "; return;
    }
    for (int i = 0; i < points; ++i) {
      AppendPoint(out, p[2 * i], p[2 * i + 1]);
      out += ' ';
    }
  });
  if (out.size() == start + 9) {  // no letter has an outline: nothing to draw
    out.resize(start);
    return;
  }
  out.back() = '"';
  out += " fill=\"";
  AppendColour(out, o.colour);
  out += "\"/>\n";
}

}  // namespace

std::string RecordedDrawing::Svg() const {
  std::string svg;
  const std::vector<Operation> operations = CanvasOperations();
  svg.reserve(4096 + operations.size() * 640);
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
  AppendDecimal(svg, Width());
  svg += "pt\" height=\"";
  AppendDecimal(svg, Height());
  svg += "pt\" viewBox=\"0 0 ";
  AppendPoint(svg, Width(), Height());
  svg += "\" version=\"1.1\"";
  // An image with a title and a description, in place of a group of shapes.
  if (!description_.title.empty() || !description_.subject.empty()) svg += " role=\"img\"";
  svg += ">\n";
  if (!description_.title.empty()) svg += "<title>" + MarkupEscaped(description_.title) + "</title>\n";
  if (!description_.subject.empty()) svg += "<desc>" + MarkupEscaped(description_.subject) + "</desc>\n";
  svg += "<g id=\"surface1\">\n";
  std::string latin1;
  for (const Operation& o : operations) {
    switch (o.kind) {
      case Operation::Kind::Fill: AppendFill(svg, o); break;
      case Operation::Kind::Stroke: AppendStroke(svg, o); break;
      case Operation::Kind::Text: AppendText(svg, o, latin1); break;
    }
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

}  // namespace zek

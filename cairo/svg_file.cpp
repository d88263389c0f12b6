#include <cairo-svg.h>

#include <string_view>

#include "base/markup_text.h"
#include "cairo/cairo_drawing.h"
#include "cairo/surface_render.h"

namespace zek {

namespace {

// cairo names the drawing's group after its surface's number, which counts every surface
// the process made before, on any thread. The group is given the number that the first
// surface of a process gets, so that the same drawing always makes the same file.
void NumberSurfaceGroup(std::string& svg) {
  constexpr std::string_view kGroup = "<g id=\"surface";
  const size_t at = svg.find(kGroup);
  if (at == std::string::npos) return;
  const size_t digits = at + kGroup.size();
  const size_t end = svg.find('"', digits);
  if (end == std::string::npos) return;
  svg.replace(digits, end - digits, "1");
}

// Makes the SVG element an image with a title and a description, which browsers show and
// screen readers read, in place of a group of shapes.
void DescribeSvg(std::string& svg, const CairoDrawing::Description& description) {
  const size_t start = svg.find("<svg ");
  if (start == std::string::npos) return;
  const size_t close = svg.find('>', start);
  if (close == std::string::npos) return;
  std::string inside;
  if (!description.title.empty()) inside += "\n<title>" + MarkupEscaped(description.title) + "</title>";
  if (!description.subject.empty()) inside += "\n<desc>" + MarkupEscaped(description.subject) + "</desc>";
  if (inside.empty()) return;
  svg.insert(close + 1, inside);
  svg.insert(close, " role=\"img\"");
}

}  // namespace

// The SVG: the box's size in pt, the letters as their filled outlines.
std::string CairoDrawing::Svg() const {
  std::string svg = StreamedBytes(
      [this](cairo_write_func_t write, void* closure) {
        return cairo_svg_surface_create_for_stream(write, closure, Width(), Height());
      },
      [](cairo_surface_t* surface) { cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PT); }, false,
      CanvasOperations(), Letters::AsOutlines);
  NumberSurfaceGroup(svg);
  DescribeSvg(svg, description_);
  return svg;
}

}  // namespace zek

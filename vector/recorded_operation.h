#pragma once
#include <string>
#include <utility>
#include <vector>

#include "vector/recorded_drawing.h"

namespace zek {

// One drawing operation as RecordedDrawing records it, in points of the box (origin top
// left, y down): a filled outline, a stroke between two ends, or a text run.
struct RecordedDrawing::Operation {
  enum class Kind { Fill, Stroke, Text } kind = Kind::Fill;
  RecordedDrawing::Colour colour;
  std::vector<std::pair<double, double>> points;  // the outline, or the stroke's two ends
  double width = 0;                               // of the stroke
  double angle = 0, size = 0;                     // of the text
  Font font = Font::HelveticaBold;
  std::string utf8;
};

}  // namespace zek

#pragma once
#include <string_view>

#include "drawing/geometry.h"

namespace zek {

// The paper that the PostScript file is printed on. The original page is the fixed
// PageWidth x PageHeight cm, whose files name no paper; A4 and Letter are the sheets of
// that name, whose files tell the printer their size.
enum class PaperSize { Original, A4, Letter };

struct PaperDimensions {
  float WidthCm, HeightCm;
  long long WidthPoints, HeightPoints;  // as the PostScript comments give them
  std::string_view Name;                // "A4", "Letter"; empty for the original page
};

constexpr PaperDimensions DimensionsOf(PaperSize paper) {
  switch (paper) {
    case PaperSize::A4: return {21.0f, 29.7f, 595, 842, "A4"};
    case PaperSize::Letter: return {21.59f, 27.94f, 612, 792, "Letter"};
    case PaperSize::Original: break;
  }
  return {PageWidth, PageHeight, 595, 822, ""};
}

}  // namespace zek

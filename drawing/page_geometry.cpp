#include "drawing/page_geometry.h"

#include "base/number_format.h"

namespace zek {

long long CmToDots(float cm) {
  const float dots = cm * DotsPerCm;
  return RoundHalfEven(dots);
}

DotPoint PageToDots(PagePoint p) {
  const float px = p.X * DotsPerCm;
  const float up = PageHeight - p.Y;
  const float py = up * DotsPerCm;
  return {RoundHalfEven(px), RoundHalfEven(py)};
}

DotStroke DotStrokeOf(PagePoint centre, float size) {
  // A hundredth of a cm up and to the right, each coordinate rounded on its own.
  const float up = PageHeight - centre.Y;
  return {{CmToDots(centre.X - 0.005f), CmToDots(up - 0.005f)},
          {CmToDots(centre.X + 0.005f), CmToDots(up + 0.005f)},
          CmToDots(size * 2.5f)};
}

float TextScaleInDots(float size) { return (size == 0 ? 12 : size) * DotsPerPoint; }

}  // namespace zek

#include "logo/eps_box.h"

#include <algorithm>

#include "base/number_format.h"
#include "drawing/extent.h"
#include "logo/composition.h"

namespace zek {

EpsBox EpsBoundingBox(float radius, float centreX, float centreYFromBottom) {
  return {RoundHalfEven((centreX - radius - CanvasMargin) * PointsPerCm),
          RoundHalfEven((centreYFromBottom - radius - CanvasMargin) * PointsPerCm),
          RoundHalfEven((centreX + radius + CanvasMargin) * PointsPerCm),
          RoundHalfEven((centreYFromBottom + radius + CanvasMargin) * PointsPerCm)};
}

EpsBox EpsBoundingBox(const LogoOptions& options) {
  if (!options.Mark) return EpsBoundingBox(options.Radius, options.CentreX, options.CentreY);
  const CanvasBox canvas = LogoCanvas(options);
  return {RoundHalfEven(canvas.llx), RoundHalfEven(canvas.lly), RoundHalfEven(canvas.urx),
          RoundHalfEven(canvas.ury)};
}

CanvasBox LogoCanvas(const LogoOptions& options) {
  double centreX = static_cast<double>(options.CentreX) * PointsPerCm;
  double centreY = static_cast<double>(options.CentreY) * PointsPerCm;
  double half = static_cast<double>(options.Radius + CanvasMargin) * PointsPerCm;
  if (options.Mark) {
    DrawingExtent extent;
    DrawLogo(options, extent);
    const CanvasBox mark = extent.Box();
    centreX = (mark.llx + mark.urx) / 2;
    centreY = (mark.lly + mark.ury) / 2;
    half = std::max(mark.Width(), mark.Height()) / 2 + static_cast<double>(CanvasMargin) * PointsPerCm;
  }
  return {centreX - half, centreY - half, centreX + half, centreY + half};
}

}  // namespace zek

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
  // Square in whole points, whatever the rounding of each edge would make of it.
  const CanvasBox canvas = LogoCanvas(options);
  const long long side = RoundHalfEven(canvas.Width());
  const long long llx = RoundHalfEven(canvas.llx), lly = RoundHalfEven(canvas.lly);
  return {llx, lly, llx + side, lly + side};
}

namespace {

// Points to the cm, exactly: 72 to the inch.
constexpr double kPointsPerCm = 72 / 2.54;

// To a thousandth of a point, so that the files' sizes read as the lengths they are (72pt
// for the inch of radius 1.17 cm and its margin, not 72.000008pt).
double Thousandths(double points) { return static_cast<double>(RoundHalfEven(points * 1000)) / 1000; }

}  // namespace

CanvasBox LogoCanvas(const LogoOptions& options) {
  double centreX = static_cast<double>(options.CentreX) * kPointsPerCm;
  double centreY = static_cast<double>(options.CentreY) * kPointsPerCm;
  double half = (static_cast<double>(options.Radius) + static_cast<double>(CanvasMargin)) * kPointsPerCm;
  if (options.Mark) {
    DrawingExtent extent;
    DrawLogo(options, extent);
    const CanvasBox mark = extent.Box();
    centreX = (mark.llx + mark.urx) / 2;
    centreY = (mark.lly + mark.ury) / 2;
    half = std::max(mark.Width(), mark.Height()) / 2 + static_cast<double>(CanvasMargin) * kPointsPerCm;
  }
  centreX = Thousandths(centreX);
  centreY = Thousandths(centreY);
  half = Thousandths(half);
  return {centreX - half, centreY - half, centreX + half, centreY + half};
}

PictureSize PictureOf(const CanvasBox& canvas, int dpi, PngPixels pixels) {
  if (pixels.Given()) {
    const double scale = std::min(pixels.Width / canvas.Width(), pixels.Height / canvas.Height());
    return {pixels.Width, pixels.Height, scale};
  }
  const double scale = static_cast<double>(dpi) / 72;
  return {static_cast<int>(RoundHalfEven(canvas.Width() * scale)), static_cast<int>(RoundHalfEven(canvas.Height() * scale)),
          scale};
}

}  // namespace zek

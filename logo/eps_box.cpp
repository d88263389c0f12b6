/*
 * Turns the logo's circle into a bounding box in whole points, by adding a margin in centimetres
 * first and then scaling and rounding each edge by itself.
 */
#include "logo/eps_box.h"

#include "base/number_format.h"

namespace zek {

EpsBox EpsBoundingBox(float radius, float centreX, float centreYFromBottom) {
  // Rounding to the nearest point can move an edge inwards by up to half a point. The margin is
  // larger than that, so the box still holds the whole circle.
  constexpr float kMargin = 0.1f;
  return {RoundHalfEven((centreX - radius - kMargin) * PointsPerCm),
          RoundHalfEven((centreYFromBottom - radius - kMargin) * PointsPerCm),
          RoundHalfEven((centreX + radius + kMargin) * PointsPerCm),
          RoundHalfEven((centreYFromBottom + radius + kMargin) * PointsPerCm)};
}

}  // namespace zek

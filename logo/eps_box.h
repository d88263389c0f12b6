#pragma once
#include "drawing/page_geometry.h"
#include "logo/logo_options.h"

namespace zek {

// The logo's box in points (the EPS file's bounding box, which the cropped files show):
// its circle with a margin of 0.1 cm on every side, from the radius and the centre in cm
// (x from the left edge, y from the bottom edge), each value rounded halves to even.
EpsBox EpsBoundingBox(float radius, float centreX, float centreYFromBottom);
inline EpsBox EpsBoundingBox(const LogoOptions& options) {
  return EpsBoundingBox(options.Radius, options.CentreX, options.CentreY);
}

}  // namespace zek

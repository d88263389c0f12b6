#include "logo/page_frame.h"

#include <cmath>

#include "base/number_format.h"

namespace zek {

namespace {

// The emblem table's origin (1667, 2381) folded into its first product: the single-
// precision values that stand for -1667 * 2.54 and -2381 * 2.54. The second is one unit
// in the last place smaller in magnitude than the float nearest -6047.74, and it must stay
// so: the written coordinates depend on it.
constexpr float kEmblemOriginX = -4234.18017578125f;
constexpr float kEmblemOriginY = -6047.73974609375f;

constexpr OutlinePlacement kPlacements[] = {
    {2035, 1117, 0.5f, 0.6f},    // OutlineUse::Monogram
    {1667, 2381, 0.65f, 0.16f},  // OutlineUse::LogoEmblem
    {1667, 2381, 0.65f, 0.18f},  // OutlineUse::TitleEmblem
};

}  // namespace

const OutlinePlacement& PlacementOf(OutlineUse use) { return kPlacements[static_cast<int>(use)]; }

float OutlineScale(float radius) { return radius * 0.1f; }

PlacedOutline PlaceOutline(OutlineUse use, float radius, float cx, float cy) {
  const OutlinePlacement& p = PlacementOf(use);
  const float ax = radius * p.ax;
  const float ay = radius * p.ay;
  return {use, OutlineScale(radius), cx - ax, cy - ay};
}

// Each step is its own float so that the value rounds to single precision exactly where
// the formula has an operation: subtract (or add the folded origin), times 2.54, times S,
// over 500, plus the anchor term.
PagePoint LogoUnitsToPage(const PlacedOutline& placed, float x, float y, float pageHeight) {
  float tx = 0, ty = 0;
  if (placed.use == OutlineUse::Monogram) {
    const OutlinePlacement& p = PlacementOf(placed.use);
    tx = x - p.x0;
    tx = tx * 2.54f;
    ty = y - p.y0;
    ty = ty * 2.54f;
  } else {
    tx = x * 2.54f;
    tx = tx + kEmblemOriginX;
    ty = y * 2.54f;
    ty = ty + kEmblemOriginY;
  }
  tx = tx * placed.S;
  tx = tx / 500;
  ty = ty * placed.S;
  ty = ty / 500;
  const float X = tx + placed.Ax;
  const float up = ty + placed.Ay;
  return {X, pageHeight - up};
}

PagePoint LogoUnitsToPage(float x, float y, OutlineUse use, float radius, float cx, float cy, float pageHeight) {
  return LogoUnitsToPage(PlaceOutline(use, radius, cx, cy), x, y, pageHeight);
}

PagePoint PolarToPage(float theta, float rho, float cx, float cy, float pageHeight) {
  float radians = theta * Pi;
  radians = radians / 180;
  const float dx = std::cos(radians) * rho;
  const float dy = std::sin(radians) * rho;
  const float centreY = pageHeight - cy;
  return {dx + cx, dy + centreY};
}

}  // namespace zek

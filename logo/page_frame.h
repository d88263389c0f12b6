#pragma once
#include "drawing/geometry.h"

namespace zek {

// The logo's points in the page frame (drawing/geometry.h). Every point is computed here
// in single precision, in the order the formulas are written; the destinations map it
// into their own units.

// The outlines' line state: 0.05 cm wide with round caps.
inline constexpr float OutlineWidth = 0.05f;

// The three uses of the outline tables. Each places a table origin (x0, y0) in logo
// units ax * R to the left of and ay * R below the logo centre; the monogram use reads the
// monogram table, the other two the emblem table.
enum class OutlineUse { Monogram, LogoEmblem, TitleEmblem };

struct OutlinePlacement {
  float x0, y0;  // logo units
  float ax, ay;  // multiples of the radius
};

const OutlinePlacement& PlacementOf(OutlineUse use);

// A placement fixed for one radius and centre: the outline scale and the anchor terms,
// computed once before a table is read.
struct PlacedOutline {
  OutlineUse use;
  float S;
  float Ax;
  float Ay;
};

// S = R * 0.1: one logo unit is 2.54 * S / 500 cm.
float OutlineScale(float radius);
// cx, cy: the logo centre, cy in cm from the bottom page edge.
PlacedOutline PlaceOutline(OutlineUse use, float radius, float cx, float cy);
// A table point in logo units to the page frame. The emblem uses fold the table origin
// into constants of their own; the two forms agree only to within rounding.
PagePoint LogoUnitsToPage(const PlacedOutline& placed, float x, float y, float pageHeight);
PagePoint LogoUnitsToPage(float x, float y, OutlineUse use, float radius, float cx, float cy, float pageHeight);

// The page point at `theta` degrees and `rho` cm from the logo centre (cx, cy from the
// bottom edge). The page frame's Y points down, so angles from 180 to 360 lie above the
// centre.
PagePoint PolarToPage(float theta, float rho, float cx, float cy, float pageHeight);

}  // namespace zek

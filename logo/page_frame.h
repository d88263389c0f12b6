#pragma once
#include "platform/program_state.h"

namespace zek {

// The page frame: centimetres on the printed page, X rightwards from the left edge and Y
// downwards from the top edge. Every point of the logo is computed here in single
// precision, in the order the formulas are written, and then mapped into the PostScript
// file (dots from the lower-left corner) and onto the preview screen (pixels).

inline constexpr float ScreenScaleX = 14;  // preview pixels per cm, across
inline constexpr float ScreenOffsetX = 50;  // pixel column of the left page edge
inline constexpr float ScreenOffsetY = 1;   // pixel row of the top page edge
inline constexpr float DotsPerCm = 118.1102f;
inline constexpr float Pi = 3.141593f;
inline constexpr float PageWidth = 21;  // cm

// The five drawing constants, in their order: line cap 1, screen height 480, 16 pixels
// per cm down, page height 29 cm, outline width 0.05 cm.
void SetFrameBlock(FrameBlock& frame);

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

// The whole dots written to the file: from the lower-left page corner, y upwards,
// rounded half to even.
struct PostScriptPoint {
  long long x;
  long long y;
};
PostScriptPoint PageToPostScript(PagePoint p, float pageHeight);

// The preview pixel, unrounded: the screen operations round it themselves.
struct ScreenPoint {
  float x;
  float y;
};
ScreenPoint PageToScreen(PagePoint p, float screenScaleY);

// The page point at `theta` degrees and `rho` cm from the logo centre (cx, cy from the
// bottom edge). The page frame's Y points down, so angles from 180 to 360 lie above the
// centre.
PagePoint PolarToPage(float theta, float rho, float cx, float cy, float pageHeight);

// The wording's size in points: R / 6 cm for the factor one sixth.
float WordingFontSize(float radius, float wordingSizeFactor);

}  // namespace zek

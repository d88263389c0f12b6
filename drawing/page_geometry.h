#pragma once
#include "drawing/geometry.h"

namespace zek {

// The geometry that every file of the page shares, so that the PostScript file and the
// files drawn by other writers put each mark on the same whole dot. The files' own unit
// is the dot, 1/300 inch, counted from the lower-left page corner with y upwards.
inline constexpr float DotsPerCm = 118.1102f;
// The font scale in dots of a text size in points.
inline constexpr float DotsPerPoint = 4.1667f;
// A dot in points: the files' "0.24 0.24 scale".
inline constexpr double PointsPerDot = 0.24;
// Points to the cm, for the bounding box.
inline constexpr float PointsPerCm = 28.34646f;

// The whole dots of a length in cm, rounded half to even.
long long CmToDots(float cm);

// A page-frame point in whole dots, each coordinate rounded half to even.
struct DotPoint {
  long long x;
  long long y;
};
DotPoint PageToDots(PagePoint p);

// A dot of the drawing (DrawingDestination::Dot) as the files stroke it: a very short line
// with round caps between two whole-dot ends, `width` whole dots wide.
struct DotStroke {
  DotPoint from, to;
  long long width;
};
DotStroke DotStrokeOf(PagePoint centre, float size);

// A text run's font scale in dots for its size in points; a size of 0 stands for 12 points.
float TextScaleInDots(float size);

// A text run's angle in degrees; an angle of exactly 1 stands for 90 degrees.
inline float TextAngle(float angle) { return angle == 1 ? 90 : angle; }

// A box in whole points from the lower-left page corner: the part of the page that the
// EPS file's bounding box names and that the cropped files show. It may reach beyond the
// page.
struct EpsBox {
  long long llx = 0, lly = 0, urx = 0, ury = 0;
};

// A part of the page in points from the lower-left page corner, not rounded: the canvas
// that the PDF, the SVG, the PNG and the print file's trim box show.
struct CanvasBox {
  double llx = 0, lly = 0, urx = 0, ury = 0;
  double Width() const { return urx - llx; }
  double Height() const { return ury - lly; }
  friend bool operator==(const CanvasBox&, const CanvasBox&) = default;
};

// A canvas's ground: transparent, or filled with an opaque colour of 8 bits a component.
struct LogoGround {
  bool Opaque = false;
  unsigned char Red = 0, Green = 0, Blue = 0;
  friend bool operator==(const LogoGround&, const LogoGround&) = default;
};

// A picture of a canvas in pixels: `Width` x `Height` pixels, `PixelsPerPoint` of them to
// a point, the canvas's centre in the picture's centre.
struct PictureSize {
  int Width = 0, Height = 0;
  double PixelsPerPoint = 1;
  // The picture's resolution, as its file names it.
  double DotsPerInch() const { return PixelsPerPoint * 72; }
};

}  // namespace zek

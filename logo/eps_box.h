#pragma once
#include "drawing/page_geometry.h"
#include "logo/logo_options.h"
#include "logo/option_rules.h"

namespace zek {

// The margin around the logo's circle (and around the mark) on every side, in cm.
inline constexpr float CanvasMargin = 0.1f;

// The logo's box in points (the EPS file's bounding box): its circle with a margin of
// 0.1 cm on every side, from the radius and the centre in cm (x from the left edge, y from
// the bottom edge), each value rounded halves to even.
EpsBox EpsBoundingBox(float radius, float centreX, float centreYFromBottom);
// The same for the options; for the mark, its canvas in whole points: its lower-left
// corner and its side each rounded halves to even, so that it stays square.
EpsBox EpsBoundingBox(const LogoOptions& options);

// The canvas of the PDF, the SVG, the PNG and the print file's trim box, not rounded: a
// square centred on the logo's centre, of its diameter and the margin on each side; for
// the mark, a square centred on the mark's own extent (the monogram's and the emblem's
// outlines as the files place them), as wide as its wider side and the margin on each.
CanvasBox LogoCanvas(const LogoOptions& options);

// The PNG of a canvas: at `dpi` pixels per inch, the canvas's size in inches times `dpi`,
// rounded (N x N for a square); or the chosen `pixels`, the canvas as large as fits in
// them, centred, and the resolution what that makes of it.
PictureSize PictureOf(const CanvasBox& canvas, int dpi, PngPixels pixels = {});

}  // namespace zek

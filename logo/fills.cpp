/*
 * Closes and fills the outlines that the table walks have left as the current path. Each fill
 * carries two descriptions of itself: the grey or current colour for the files, and a PathFill
 * with outline kind, palette colour and seed points for the preview screen. The two are chosen
 * separately here, so a change to one shade usually needs the matching change in the other.
 */
#include "logo/fills.h"

#include "base/palette.h"

namespace zek {

void CloseMonogramLetter(DrawingDestination& destination) {
  // Grey 0 is black. The seeds keep their default value, since the preview leaves the letters as
  // outlines.
  destination.FillPathGrey(0, {OutlineKind::MonogramLetter, PaletteBlack, {}});
}

// Expects the half's outline to be walked already, with `top` as its last point, and in the colour
// scheme also the colour to be set by the caller.
void CloseEmblemHalf(DrawingDestination& destination, LogoColours colourScheme, float radius, bool rightHalf,
                     PagePoint top) {
  const PathFill fill{rightHalf ? OutlineKind::EmblemRight : OutlineKind::EmblemLeft,
                      EmblemFillColour(colourScheme, rightHalf), EmblemFillSeeds(top, radius, rightHalf)};
  if (colourScheme == LogoColours::Colours) {
    // No colour is passed here, so the file's fill takes whatever DrawLogo set before the walk.
    destination.FillPath(fill);
  } else {
    // The lower number is the darker grey, so the right half comes out darker than the left, as in
    // EmblemFillColour.
    destination.FillPathGrey(rightHalf ? 0.2f : 0.6f, fill);
  }
  // This runs in both schemes, so that neither the half's grey nor its colour carries over to what
  // is drawn next.
  destination.SetGrey(0);
}

// Right is brown or dark grey, left is green or light grey. These palette colours go into the
// PathFill alone; the grey values for the files stand in CloseEmblemHalf.
int EmblemFillColour(LogoColours colourScheme, bool rightHalf) {
  if (colourScheme == LogoColours::Colours) return rightHalf ? PaletteBrown : PaletteGreen;
  return rightHalf ? PaletteDarkGrey : PaletteLightGrey;
}

// With radius 10 and top at (20, 10), the right half's seeds are (20.8, 13) and (23, 17.5), the
// left half's (19.2, 13) and (17, 17.5). Adding to Y moves down the page here, unlike in the
// emblem table, where y grows upwards.
std::array<PagePoint, 2> EmblemFillSeeds(PagePoint top, float radius, bool rightHalf) {
  // The seeds stand beside the axis, towards the half's own side, below its top.
  const float R = radius;
  const float side = rightHalf ? 1.0f : -1.0f;
  // The fractions fit the shape in the emblem table. At 0.000508 of the radius per unit, the left
  // seeds land near (2738, 3534) in the upper lobe, whose outer edge is at about x = 2454 there,
  // and near (2304, 2649) in the lower lobe. If the table's outline changes, both points must be
  // checked again, because a flood fill started outside the outline would colour the background.
  const float upperAcross = 0.08f * R, upperDown = 0.3f * R;
  const float lowerAcross = 0.3f * R, lowerDown = 0.75f * R;
  return {{
      {top.X + side * upperAcross, top.Y + upperDown},
      {top.X + side * lowerAcross, top.Y + lowerDown},
  }};
}

}  // namespace zek

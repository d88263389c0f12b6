/*
 * Chooses the ink for each closed outline of the logo and has the destination fill it. A fill
 * carries two descriptions at once: a grey, or the colour already current, and a PathFill with a
 * palette colour and seed points. In the two coloured versions no colour is passed with the path,
 * so the caller must have set it before the half was walked.
 */
#include "logo/fills.h"

#include "base/palette.h"

namespace zek {

float InkGrey(LogoColours colourScheme) {
  return colourScheme == LogoColours::White || colourScheme == LogoColours::Reversed ? 1.0f : 0.0f;
}

bool EmblemInColours(LogoColours colourScheme) {
  return colourScheme == LogoColours::Colours || colourScheme == LogoColours::Reversed;
}

void CloseMonogramLetter(DrawingDestination& destination, LogoColours colourScheme) {
  destination.FillPathGrey(InkGrey(colourScheme), {OutlineKind::MonogramLetter, PaletteBlack, {}});
}

void CloseEmblemHalf(DrawingDestination& destination, LogoColours colourScheme, float radius, bool rightHalf,
                     PagePoint top) {
  const PathFill fill{rightHalf ? OutlineKind::EmblemRight : OutlineKind::EmblemLeft,
                      EmblemFillColour(colourScheme, rightHalf), EmblemFillSeeds(top, radius, rightHalf)};
  if (EmblemInColours(colourScheme)) {
    destination.FillPath(fill);
  } else if (colourScheme == LogoColours::Black || colourScheme == LogoColours::White) {
    destination.FillPathGrey(InkGrey(colourScheme), fill);
  } else {
    // None lands here along with BlackWhite, the same pair that EmblemFillColour gives its two
    // palette greys.
    destination.FillPathGrey(rightHalf ? 0.2f : 0.6f, fill);
  }
  // Without this, whatever is drawn next would take on the half's colour or grey.
  destination.SetGrey(InkGrey(colourScheme));
}

int EmblemFillColour(LogoColours colourScheme, bool rightHalf) {
  switch (colourScheme) {
    case LogoColours::Colours:
    case LogoColours::Reversed: return rightHalf ? PaletteBrown : PaletteGreen;
    case LogoColours::Black: return PaletteBlack;
    case LogoColours::White: return PaletteWhite;
    case LogoColours::None:
    case LogoColours::BlackWhite: break;
  }
  return rightHalf ? PaletteDarkGrey : PaletteLightGrey;
}

// With R 10 and the top at (17, 8), the right half's seeds are (17.8, 11) and (20, 15.5), the left
// half's (16.2, 11) and (14, 15.5); y grows downwards here.
std::array<PagePoint, 2> EmblemFillSeeds(PagePoint top, float radius, bool rightHalf) {
  // The seeds stand beside the axis, towards the half's own side, below its top.
  const float R = radius;
  const float side = rightHalf ? 1.0f : -1.0f;
  const float upperAcross = 0.08f * R, upperDown = 0.3f * R;
  const float lowerAcross = 0.3f * R, lowerDown = 0.75f * R;
  return {{
      {top.X + side * upperAcross, top.Y + upperDown},
      {top.X + side * lowerAcross, top.Y + lowerDown},
  }};
}

}  // namespace zek

/*
 * Draws the logo, or just the title emblem, as a sequence of calls on one DrawingDestination. The
 * colour set there is shared state that carries over from part to part, so the order of the steps
 * matters. Outlines come from DrawOutlineTable, which is handed a callback to close or fill them.
 * The preset functions adjust the options and have to run before the drawing that uses them.
 */
#include "logo/composition.h"

#include "base/palette.h"
#include "logo/fills.h"
#include "logo/outline_walk.h"
#include "logo/page_frame.h"
#include "textcircle/arc_text.h"

namespace zek {

namespace {

constexpr int kWordingFontCode = FontCodeOf(Font::HelveticaBold);

void DrawSeparatorDots(const LogoOptions& o, DrawingDestination& destination, float fontSize,
                       float dotAngleOffset) {
  // The dots mirror each other about the vertical axis: an offset of 5 gives 185 and 355 degrees,
  // 25 gives 205 and 335. A font size of 72 makes half 1.27, so the dots lie 1.27 inside the
  // radius with size 0.254.
  for (int i = 1; i <= 2; ++i) {
    const float theta = i == 1 ? 180 + dotAngleOffset : 360 - dotAngleOffset;
    float half = fontSize * 1.27f;
    half = half / 72;
    const float dotSize = half / 5;
    const PagePoint centre = PolarToPage(theta, o.Radius - half, o.CentreX, o.CentreY, PageHeight);
    destination.Dot(centre, dotSize, o.Radius * 0.28f);
  }
}

}  // namespace

LogoDrawing DrawLogo(const LogoOptions& o, DrawingDestination& destination) {
  LogoDrawing drawing;
  float fontSize = 0, dotAngleOffset = 0;
  if (o.Language != LogoLanguage::None) {
    fontSize = WordingFontSize(o.Radius, o.WordingSizeFactor);
    dotAngleOffset = o.Language == LogoLanguage::English ? 5 : 25;
  }
  // Two separate tests: this one sets the wording to black, the next decides whether the emblem's
  // halves get their own colours.
  const bool colours = o.ColourScheme == LogoColours::Colours;
  const bool emblemInColours = EmblemInColours(o.ColourScheme);
  // Every destination starts in black; a white ink is set before the first part.
  if (InkGrey(o.ColourScheme) != 0) destination.SetGrey(InkGrey(o.ColourScheme));

  if (!o.Mark) {
    if (colours) destination.SetRgbColour(0, 0, 0);
    drawing.UnlistedCharacters += ArcText(destination, o.LowerWording, kWordingFontCode, fontSize, 270,
                                          PlacementBottom, o.Radius, o.CentreX, o.CentreY);
    if (colours) destination.SetRgbColour(0, 0, 0);
    drawing.UnlistedCharacters += ArcText(destination, o.UpperWording, kWordingFontCode, fontSize, 90,
                                          PlacementTop, o.Radius, o.CentreX, o.CentreY);
  }

  DrawOutlineTable(destination, OutlineUse::Monogram, false, o.Radius, o.CentreX, o.CentreY,
                   [&](PagePoint) { CloseMonogramLetter(destination, o.ColourScheme); });
  if (!o.Mark) DrawSeparatorDots(o, destination, fontSize, dotAngleOffset);

  // Left half first, then right. Without emblem colours nothing is set here, so both halves take
  // the ink the destination already has.
  for (const bool rightHalf : {false, true}) {
    if (emblemInColours) {
      if (rightHalf) {
        destination.SetRgbColour(EmblemRed[0], EmblemRed[1], EmblemRed[2]);
      } else {
        destination.SetRgbColour(EmblemGreen[0], EmblemGreen[1], EmblemGreen[2]);
      }
    }
    DrawOutlineTable(destination, OutlineUse::LogoEmblem, rightHalf, o.Radius, o.CentreX, o.CentreY,
                     [&](PagePoint top) { CloseEmblemHalf(destination, o.ColourScheme, o.Radius, rightHalf, top); });
  }
  return drawing;
}

void DrawTitleEmblem(const LogoOptions& o, DrawingDestination& screen) {
  for (const bool rightHalf : {false, true}) {
    DrawOutlineTable(screen, OutlineUse::TitleEmblem, rightHalf, o.Radius, o.CentreX, o.CentreY, [&](PagePoint top) {
      // The seeds depend on the half's top point, so the fill is built inside the callback.
      screen.FillPath({rightHalf ? OutlineKind::EmblemRight : OutlineKind::EmblemLeft,
                       rightHalf ? PaletteBrown : PaletteGreen, EmblemFillSeeds(top, o.Radius, rightHalf)});
    });
  }
}

// Changes only the radius and centre; the colour scheme stays the caller's, unlike in
// SetTitleLogoPresets.
void SetTitleEmblemPresets(LogoOptions& options) {
  options.Radius = 3;
  options.CentreX = 26;
  options.CentreY = PageHeight - 2.75f;
}

void SetTitleLogoPresets(LogoOptions& options) {
  options.Radius = 10;
  options.CentreX = 17;
  options.CentreY = PageHeight - 21;
  options.ColourScheme = LogoColours::Colours;
}

}  // namespace zek

#pragma once
#include <array>
#include <string_view>

#include "drawing/geometry.h"

namespace zek {

// The fonts that text can be set in. The logo's wording is set in HelveticaBold.
enum class Font {
  TimesRoman,
  Helvetica,
  HelveticaOblique,
  HelveticaBold,
  HelveticaBoldOblique,
  Courier,
  CourierOblique,
  CourierBold,
  CourierBoldOblique,
};

// The font's own name, e.g. "Helvetica-Bold" (the name PostScript and font catalogues
// know it by).
constexpr std::string_view FontName(Font font) {
  switch (font) {
    case Font::TimesRoman: return "Times-Roman";
    case Font::Helvetica: return "Helvetica";
    case Font::HelveticaOblique: return "Helvetica-Oblique";
    case Font::HelveticaBold: return "Helvetica-Bold";
    case Font::HelveticaBoldOblique: return "Helvetica-BoldOblique";
    case Font::Courier: return "Courier";
    case Font::CourierOblique: return "Courier-Oblique";
    case Font::CourierBold: return "Courier-Bold";
    case Font::CourierBoldOblique: return "Courier-BoldOblique";
  }
  return "Helvetica-Bold";
}

// The font that a text font code selects: 1 and below Times-Roman, 2 and 14 Helvetica,
// 3 Helvetica-Oblique, 4 Helvetica-Bold, 5 Helvetica-BoldOblique, 20 to 23 the four
// Courier faces, any other code Helvetica-Bold, the face whose widths measure it.
constexpr Font FontOfCode(int fontCode) {
  if (fontCode <= 1) return Font::TimesRoman;
  switch (fontCode) {
    case 2: return Font::Helvetica;
    case 3: return Font::HelveticaOblique;
    case 4: return Font::HelveticaBold;
    case 5: return Font::HelveticaBoldOblique;
    case 14: return Font::Helvetica;
    case 20: return Font::Courier;
    case 21: return Font::CourierOblique;
    case 22: return Font::CourierBold;
    case 23: return Font::CourierBoldOblique;
    default: return Font::HelveticaBold;
  }
}

// The code of a font: the first code that selects it.
constexpr int FontCodeOf(Font font) {
  switch (font) {
    case Font::TimesRoman: return 1;
    case Font::Helvetica: return 2;
    case Font::HelveticaOblique: return 3;
    case Font::HelveticaBold: return 4;
    case Font::HelveticaBoldOblique: return 5;
    case Font::Courier: return 20;
    case Font::CourierOblique: return 21;
    case Font::CourierBold: return 22;
    case Font::CourierBoldOblique: return 23;
  }
  return 4;
}
static_assert(FontOfCode(FontCodeOf(Font::HelveticaBold)) == Font::HelveticaBold);

// Line cap codes as the page description languages number them.
enum class LineCap { Butt = 0, Round = 1, Square = 2 };

// Which outline a path is. Destinations that draw every outline alike may ignore it; the
// preview screen fills only the emblem halves and leaves the monogram letters as outlines.
enum class OutlineKind { MonogramLetter, EmblemLeft, EmblemRight };

// How a path is closed and filled, with what the preview screen needs to fill it on its own
// terms: a flood fill of PreviewColour (a screen palette index) from each seed, spreading
// up to the pixels of the outline. The seeds are page-frame points inside the outline.
// Other destinations ignore the preview fields.
struct PathFill {
  OutlineKind Outline = OutlineKind::MonogramLetter;
  int PreviewColour = 0;
  std::array<PagePoint, 2> PreviewSeeds{};
};

// One drawing of the page as a sequence of operations. The composition of the logo calls
// them in the same order on every destination (the preview screen, the PostScript file,
// and any other writer); each destination renders them in its own terms.
//
// Units: every position is a PagePoint of the page frame (cm, X from the left page edge,
// Y down from the top page edge, on a page PageWidth x PageHeight cm; see
// drawing/geometry.h). Line widths and dot sizes are in cm; text sizes in points (1/72
// inch). Angles are in degrees, counter-clockwise as seen on the page.
//
// State: a destination has a current colour (black at the start), a current path (none
// at the start) and a line width and cap (none at the start). Only the operations below
// change them, as each says. The page itself is begun and finished by the destination's
// owner, not through this interface.
class DrawingDestination {
 public:
  virtual ~DrawingDestination() = default;

  // The current colour becomes the grey `level`, 0 black to 1 white.
  virtual void SetGrey(float level) = 0;

  // The current colour becomes the RGB colour red/63, green/63, blue/63: each component
  // is given from 0 to 63, as the logo's colours are written.
  virtual void SetRgbColour(float red, float green, float blue) = 0;

  // Discards any current path and begins a new one at `start` (its current point).
  virtual void BeginPath(PagePoint start) = 0;

  // Adds a straight segment from the current point to `to`, which becomes the current
  // point. `width` (cm) and `cap` are the line state the segment would be stroked with;
  // the logo never strokes its paths (it fills them), so a destination records them
  // and need not apply them. The preview screen draws the segment as the outline.
  virtual void LineTo(PagePoint to, float width, LineCap cap) = 0;

  // Closes the current path and fills it in the current colour; the path is used up
  // (afterwards there is no current path). The colour stays as it was.
  virtual void FillPath(const PathFill& fill) = 0;

  // Closes the current path and fills it in the grey `level` (0 black to 1 white), which
  // also becomes the current colour; the path is used up.
  virtual void FillPathGrey(float level, const PathFill& fill) = 0;

  // A filled round dot in the current colour: a stroke with round caps, `size` * 2.5 cm
  // wide, from (centre.X - 0.005, centre.Y + 0.005) to (centre.X + 0.005, centre.Y - 0.005)
  // (a hundredth of a cm up and to the right), so in effect a disc 2.5 * size cm across
  // centred on `centre`. Any current path is discarded first and none is left after it; the
  // line width becomes size * 2.5 cm and the cap round. The preview screen draws instead
  // a black disc of `previewRadius` pixels.
  virtual void Dot(PagePoint centre, float size, float previewRadius) = 0;

  // Sets `text` in `font` at `size` points in the current colour, its baseline starting at
  // `baselineStart` and turned `angle` degrees counter-clockwise from the page's
  // rightward direction. Leaves no current path behind that later operations rely on. The
  // preview screen does not use the baseline: it centres its own screen glyph of each
  // character on `bandCentre`, the middle of the wording's band at that character.
  virtual void Text(std::string_view text, PagePoint baselineStart, PagePoint bandCentre, float angle, float size,
                    Font font) = 0;
};

}  // namespace zek

#pragma once
#include <array>

#include "drawing/destination.h"
#include "logo/logo_options.h"

namespace zek {

// How the walked outlines become solid: in the files every outline is a filled path; on
// the preview screen the two emblem halves are flood-filled (the monogram stays outlines).

// The emblem's two colours in colour: the left half dark green, the right dark red, each
// component over 63 as DrawingDestination::SetRgbColour takes it.
inline constexpr float EmblemGreen[3] = {16, 32, 0};
inline constexpr float EmblemRed[3] = {32, 0, 0};

// The grey of the wording, the monogram letters and the dots in a version: 0, black, but
// 1, white, in the White and Reversed versions.
float InkGrey(LogoColours colourScheme);

// Whether the emblem halves take their two colours (Colours and Reversed) rather than
// greys.
bool EmblemInColours(LogoColours colourScheme);

// Closes a monogram letter's path and fills it in the version's ink grey.
void CloseMonogramLetter(DrawingDestination& destination, LogoColours colourScheme);

// Closes an emblem half's path and fills it: grey .6 on the left and .2 on the right in
// colour scheme 1, the colour set before its walk in scheme 2 and Reversed, the ink grey
// in Black and White; then the ink grey again. `top` is the last point walked, the top of
// the half's axis, where the screen fill's seeds are placed from.
void CloseEmblemHalf(DrawingDestination& destination, LogoColours colourScheme, float radius, bool rightHalf,
                     PagePoint top);

// The seeds of an emblem half's screen fill, one in each lobe, placed from `top`.
std::array<PagePoint, 2> EmblemFillSeeds(PagePoint top, float radius, bool rightHalf);

// The screen fill colours of the logo's emblem halves in a colour scheme.
int EmblemFillColour(LogoColours colourScheme, bool rightHalf);

}  // namespace zek

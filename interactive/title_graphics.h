#pragma once
#include <string_view>

#include "interactive/program_state.h"
#include "base/palette.h"
#include "canvas/graphics_screen.h"
#include "console/services.h"

namespace zek {

// The outline colours of the title screen's emblem and logo on the preview screen; a
// generation run's preview outlines in black.
inline constexpr int TitleEmblemOutlineColour = PaletteDarkGrey;
inline constexpr int TitleLogoOutlineColour = PaletteLightGreen;

// The title screen's decorations and the exit animation's pieces, drawn only on the
// graphics screen.
void DrawTitleGraphics(ProgramState& state, Services& services);
// The preset logo without wording (radius 10 cm) on the preview screen, through DrawLogo;
// the options keep its presets.
void DrawTitleLogo(ProgramState& state, Services& services);
// Enlarges the screen font's glyphs of `text` by `scale` at a text cell, with a shadow up
// and to the right; the top-left text cell serves as scratch and is blank afterwards.
void DrawBigLetters(Services& services, std::string_view text, int column, int row, int letterColour,
                    int backgroundColour, int shadowColour, int scale);
void DrawMenuBullet(Services& services, int item);
void ShadeMonogram(Services& services);
void SparkleStep(Services& services);
// Bounces the block rightwards along the bottom of the screen, each bounce lower, until it
// passes x 590. Expects the world window (0, 0)-(639, 479) with y growing upwards.
void BounceBlock(Services& services, const PixelBlock& block);

}  // namespace zek

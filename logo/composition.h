#pragma once
#include "drawing/destination.h"
#include "logo/logo_options.h"
#include "platform/graphics_screen.h"
#include "platform/palette.h"
#include "platform/services.h"

namespace zek {

// The outline colours of the title screen's emblem and logo on the preview screen; a
// generation run's preview outlines in black.
inline constexpr int TitleEmblemOutlineColour = PaletteDarkGrey;
inline constexpr int TitleLogoOutlineColour = PaletteLightGreen;

// The generation run's drawing: clears the screen, and on the graphics screen draws the
// white preview page and the logo into the preview (outlined in black, the glyphs wiped
// with `cornerBlock`); the logo goes into `files` too when it is not null. The text screen
// shows no drawing, but the wording is still measured (and may sound its warning tone).
void DrawGenerationPage(const LogoOptions& options, Services& services, const PixelBlock& cornerBlock,
                        DrawingDestination* files);

// Draws every element of the logo into `destination`: the lower and the upper wording
// line, the three monogram letters, the two separator dots and the two emblem halves.
// Radius, centre, colour scheme and language come from the options; in colour scheme 2
// the black of the wording and the emblem halves' colours are set before each is drawn.
// `services` measures the wording (which may sound the warning tone).
void DrawLogo(const LogoOptions& options, Services& services, DrawingDestination& destination);

// The emblem alone, for the title screen, on the graphics screen only (outlined in
// TitleEmblemOutlineColour); the caller sets the title emblem presets first.
void DrawTitleEmblem(const LogoOptions& options, Services& services);

// The presets of the title screen, written into the options that the dialog overwrites
// later. The emblem: R 3 at (26, PageHeight - 2.75). The title logo (also the exit
// animation's): R 10 at (17, PageHeight - 21) in colour scheme 2.
void SetTitleEmblemPresets(LogoOptions& options);
void SetTitleLogoPresets(LogoOptions& options);

}  // namespace zek

#pragma once
#include "platform/program_state.h"
#include "platform/services.h"

namespace zek {

// The generation run's drawing: sets the frame block, clears the screen, draws the white
// preview page (graphics mode), then DrawLogo, which ends in the page completion.
void DrawGenerationPage(ProgramState& state, Services& services);

// Draws every element of the logo, each to the screen in the graphics mode and to the
// file while it is open: the lower and the upper wording line, the three monogram
// letters, the two separator dots and the two emblem halves. Radius, centre, colour
// scheme and language come from the options. At its end it completes the page, unless
// the title logo is being drawn (TitleLogo 1), when it returns.
void DrawLogo(ProgramState& state, Services& services);

// The emblem alone, on the screen only, for the title screen; the caller sets the
// title emblem presets first.
void DrawTitleEmblem(ProgramState& state, Services& services);

// The presets of the title screen, written into the options and the drawing state that
// the dialog overwrites later. The emblem: R 3 at (26, PageHeight - 2.75), outlines in
// colour 8. The title logo (also the exit animation's): R 10 at (17, PageHeight - 21),
// outlines in colour 10, colour scheme 2 and TitleLogo 1, which the caller sets back to
// 0 afterwards.
void SetTitleEmblemPresets(ProgramState& state);
void SetTitleLogoPresets(ProgramState& state);

}  // namespace zek

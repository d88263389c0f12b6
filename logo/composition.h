#pragma once
#include "platform/program_state.h"
#include "platform/services.h"

namespace zek {

// The generation run's drawing: the preview page, then DrawLogo, which ends in the page
// completion.
void DrawGenerationPage(ProgramState& state, Services& services);
// Draws every element of the logo to the screen and the file; at its end it completes the
// page, unless the title logo is being drawn (TitleLogo 1), when it returns.
void DrawLogo(ProgramState& state, Services& services);
// The emblem alone, on the screen only, for the title screen.
void DrawTitleEmblem(ProgramState& state, Services& services);

}  // namespace zek

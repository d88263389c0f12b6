#pragma once
#include <string_view>

#include "platform/program_state.h"
#include "platform/services.h"

namespace zek {

// Sets one wording line along the logo circle of `radius` around (cx, cy) (cm, cy from
// the bottom edge), centred on `centreAngle` degrees: placement 180 along the bottom,
// placement 0 along the top. Draws on the screen in the graphics mode and writes to the
// PostScript file while it is open; reads ScreenMode, OutputDevice, PageHeight,
// ScreenScaleY and the corner block from the state.
void ArcText(ProgramState& state, Services& services, std::string_view text, int fontCode, float fontSize,
             float centreAngle, float placement, float radius, float cx, float cy);

}  // namespace zek

#pragma once
#include "platform/program_state.h"
#include "platform/services.h"

namespace zek {

// The title screen's decorations, drawn only on the graphics screen.
void DrawTitleGraphics(ProgramState& state, Services& services);
void DrawMenuBullet(Services& services, int item);
void ShadeMonogram(Services& services);
void SparkleStep(Services& services);

}  // namespace zek

#pragma once
#include <string>

#include "platform/program_state.h"
#include "platform/services.h"

namespace zek {

// Menu choice "1": asks for the options and runs the generation. Returns when the
// program is to start afresh.
void RunOptionsDialog(ProgramState& state, Services& services);

// Asks whether only to preview the logo or also to make the two files, on a cleared
// screen that it clears again. Gives "Y" (also for "y") or Enter; other keys are ignored.
std::string AskPreviewOrMake(Services& services);

}  // namespace zek

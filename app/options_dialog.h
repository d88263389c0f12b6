#pragma once
#include "platform/program_state.h"
#include "platform/services.h"

namespace zek {

// Menu choice "1": asks for the options and runs the generation. Returns when the
// program is to start afresh.
void RunOptionsDialog(ProgramState& state, Services& services);

}  // namespace zek

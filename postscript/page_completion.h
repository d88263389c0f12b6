#pragma once
#include "platform/program_state.h"
#include "platform/services.h"

namespace zek {

// Ends a generation run: finishes ZEK-LOGO.PS, makes ZEK-LOGO.EPS from it, reports, and
// waits for a key (F1 shows the help). Returns when the program is to start afresh.
void CompletePage(ProgramState& state, Services& services);

}  // namespace zek

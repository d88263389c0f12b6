#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "interactive/program_state.h"
#include "logo/option_rules.h"
#include "logo/render.h"
#include "console/services.h"

namespace zek {

// Menu choice "1": asks for the options and runs the generation. Returns when the
// program is to start afresh: after the run, or at once when Esc is typed at a question
// or at the last choice, with no file touched; or with the fault that ends the program.
Result<void> RunOptionsDialog(ProgramState& state, Services& services);

// The run once the answers are in, on a cleared screen: the blank corner block saved (on
// the graphics screen), the files chosen (ProgramState::Files) checked when they are
// wanted, the drawing, the files written, and the page completion with its key wait.
// Returns when the program is to start afresh, or with the fault that ends the program
// (a file that cannot be made or written).
Result<void> RunGeneration(ProgramState& state, Services& services, bool makeFiles);

// Asks whether only to preview the logo or also to make the files of `formats`, on a
// cleared screen that it clears again. Gives "Y" (also for "y"), Enter or Esc; other
// keys are ignored.
std::string AskPreviewOrMake(Services& services, const std::vector<FileFormat>& formats);

}  // namespace zek

#pragma once
#include <string>
#include <string_view>

#include "app/program_state.h"
#include "logo/option_rules.h"
#include "console/services.h"

namespace zek {

// Menu choice "1": asks for the options and runs the generation. Returns when the
// program is to start afresh: after the run, or at once when Esc is typed at a question
// or at the last choice, with no file touched.
void RunOptionsDialog(ProgramState& state, Services& services);

// The run once the answers are in, on a cleared screen: the blank corner block saved (on
// the graphics screen), ZEK-LOGO.PS begun when the files are wanted, the drawing, and
// the page completion with its key wait. Returns when the program is
// to start afresh.
void RunGeneration(ProgramState& state, Services& services, bool makeFiles);

// Asks whether only to preview the logo or also to make the two files, on a cleared
// screen that it clears again. Gives "Y" (also for "y"), Enter or Esc; other keys are
// ignored.
std::string AskPreviewOrMake(Services& services);

}  // namespace zek

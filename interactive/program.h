#pragma once
#include <string>

#include "logofiles/logo_files.h"
#include "interactive/program_state.h"
#include "base/result.h"
#include "console/services.h"

namespace zek {

// Runs the program until it ends, "Y" making the files of `files`; gives the exit status,
// or the failure that ended the program (status 1), which is shown with "Hit any key to
// return to system".
Result<int> RunProgram(Services& services, const FileChoice& files = {});

// The start-up loop: reset the state, set the screen (the graphics screen when there is
// one, else the text screen), show the main menu; again after every generation run. Ends
// only with the fault that ends the program, or by ProgramEnd.
Fault ProgramStart(Services& services, const FileChoice& files);

// Title, menu and key loop. Returns when the program is to start afresh, or with the
// fault that ends the program.
Result<void> MainMenu(ProgramState& state, Services& services);

// Waits about `milliseconds`, showing the screen meanwhile.
void Pause(Services& services, float milliseconds);

// Choice "4": the exit animation on the graphics screen, then the end (status 0).
[[noreturn]] void ExitAnimation(ProgramState& state, Services& services);

}  // namespace zek

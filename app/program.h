#pragma once
#include <string>

#include "app/program_state.h"
#include "console/services.h"

namespace zek {

// Runs the program until it ends; gives the exit status. A failure that ends the program
// is shown with "Hit any key to return to system" and its message is left in `failure`.
int RunProgram(Services& services, std::string* failure = nullptr);

// The start-up loop: reset the state, set the screen (the graphics screen when there is
// one, else the text screen), show the main menu; again after every generation run. Ends only by
// throwing (ProgramEnd, FatalError).
[[noreturn]] void ProgramStart(Services& services);

// Title, menu and key loop. Returns when the program is to start afresh.
void MainMenu(ProgramState& state, Services& services);

// Waits about `milliseconds`, showing the screen meanwhile.
void Pause(Services& services, float milliseconds);

// Choice "4": the exit animation on the graphics screen, then the end (status 0).
[[noreturn]] void ExitAnimation(ProgramState& state, Services& services);

}  // namespace zek

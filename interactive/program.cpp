#include "interactive/program.h"

#include "base/failure.h"
#include "base/palette.h"

namespace zek {

void Pause(Services& services, float milliseconds) { services.Wait(milliseconds); }

Fault ProgramStart(Services& services, const FileChoice& files) {
  ProgramState state;
  for (;;) {
    state = ProgramState{};
    state.Files = files;
    if (!services.SetGraphicsMode()) services.SetTextMode();
    if (Result<void> run = MainMenu(state, services); !run) return run.Failure();
  }
}

// The one place where a fault ends the interactive program: its message, then the wait
// for a key.
Result<int> RunProgram(Services& services, const FileChoice& files) {
  Fault fault;
  try {
    fault = ProgramStart(services, files);
  } catch (const ProgramEnd& end) {
    return end.status;
  }
  if (services.CursorColumn() != 1) services.PrintLine();
  services.Colour(PaletteWhite, PaletteBlack);
  services.PrintLine(fault.Message);
  services.PrintLine("Hit any key to return to system");
  try {
    services.WaitKey();
  } catch (const ProgramEnd&) {
    // A key script that ran out here still ends as the failure it is.
  }
  return fault;
}

}  // namespace zek

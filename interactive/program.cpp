#include "interactive/program.h"

#include "base/failure.h"
#include "base/palette.h"

namespace zek {

void Pause(Services& services, float milliseconds) { services.Wait(milliseconds); }

void ProgramStart(Services& services, const FileChoice& files) {
  ProgramState state;
  for (;;) {
    state = ProgramState{};
    state.Files = files;
    if (!services.SetGraphicsMode()) services.SetTextMode();
    MainMenu(state, services);
  }
}

Result<int> RunProgram(Services& services, const FileChoice& files) {
  try {
    ProgramStart(services, files);
  } catch (const ProgramEnd& end) {
    return end.status;
  } catch (const FatalError& error) {
    if (services.CursorColumn() != 1) services.PrintLine();
    services.Colour(PaletteWhite, PaletteBlack);
    services.PrintLine(error.what());
    services.PrintLine("Hit any key to return to system");
    try {
      services.WaitKey();
    } catch (const ProgramEnd&) {
      // A key script that ran out here still ends as the failure it is.
    }
    return Fault{error.what()};
  }
}

}  // namespace zek

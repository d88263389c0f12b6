/*
 * Clears the screen, then ends the program by throwing ProgramEnd with 0.
 */
#include "app/program.h"
#include "platform/failure.h"

namespace zek {

void ExitAnimation(ProgramState&, Services& services) {
  services.Clear();
  throw ProgramEnd{0};
}

}  // namespace zek

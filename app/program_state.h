#pragma once
#include "logo/logo_options.h"

namespace zek {

// What the program remembers between its steps. A restart is `state = ProgramState{}`:
// every number 0, every text empty. The screen mode is the services' own (Services::Mode),
// and the files of a run live only as long as the run.
struct ProgramState {
  LogoOptions Options;
};

}  // namespace zek

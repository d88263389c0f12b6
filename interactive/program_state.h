#pragma once
#include "logofiles/logo_files.h"
#include "logo/logo_options.h"

namespace zek {

// What the program remembers between its steps. A restart is `state = ProgramState{}`:
// every number 0, every text empty; the files chosen are then put back. The screen mode
// is the services' own (Services::Mode), and the files of a run live only as long as the
// run.
struct ProgramState {
  LogoOptions Options;
  // The files that "Y" makes, from the command line; every restart keeps them.
  FileChoice Files;
};

}  // namespace zek

#pragma once
#include <stdexcept>
#include <string>

#include "base/result.h"

namespace zek {

// How failures travel. A step that may fail gives a Result (base/result.h): its value or
// the Fault that stopped it, which the caller must look at (an unread Result does not
// compile). Every folder's public functions give one or cannot fail. Only two places turn
// a Fault into the program's ending: RunProgram (interactive/program.h) shows its message
// and "Hit any key to return to system" and gives status 1, and FaultStatus
// (cli/option_reader.h) tells it on standard error and gives the status of its kind: 2
// for a refused value of the user's, 1 for a failure.
//
// A failed allocation while a file is made becomes the Fault "out of memory" where the
// file's maker catches std::bad_alloc, named with the file like any other; anywhere else
// the command line's Main catches it last, as it catches any exception, and tells it.

// What the drawing libraries' folders (fonts/, vector/, cairo/, printfile/) throw from inside a drawing,
// where an operation of the drawing interface cannot give a Fault: no font, a failure of
// cairo, FreeType, HarfBuzz, LittleCMS or the compression. Their module entries catch it and give
// its message as the Fault of the file; it never leaves the module.
class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Ends the program at once with the given exit status: not a failure but the program's
// own ending (the exit choice, a closed window, a signal, a key script that ran out), which
// RunProgram turns into the status. Deliberately not a std::exception, so that no handler
// for failures swallows it.
struct ProgramEnd {
  int status = 0;
};

}  // namespace zek

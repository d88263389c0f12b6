#pragma once
#include <stdexcept>
#include <string>

#include "base/result.h"

namespace zek {

// A failure that ends the program: its message is shown, then "Hit any key to return to
// system", and the program exits with status 1.
class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Ends the program at once with the given exit status (the exit choice, a closed
// window, a key script that ran out). Deliberately not a std::exception, so that no
// handler for failures swallows it.
struct ProgramEnd {
  int status = 0;
};

}  // namespace zek

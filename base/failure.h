#pragma once
#include <new>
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

// What `step` gives (a Result), or the Fault of the FatalError or the failed allocation
// that stopped it, for a layer that hands failures back rather than ending the run;
// anything else that it throws goes on to the caller as it is.
template <typename Step>
auto FaultOfFailure(const Step& step) -> decltype(step()) {
  try {
    return step();
  } catch (const FatalError& e) {
    return Fault{e.what()};
  } catch (const std::bad_alloc&) {
    return Fault{"out of memory"};
  }
}

// Ends the program at once with the given exit status (the exit choice, a closed
// window, a key script that ran out). Deliberately not a std::exception, so that no
// handler for failures swallows it.
struct ProgramEnd {
  int status = 0;
};

}  // namespace zek

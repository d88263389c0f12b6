#pragma once

namespace zek {

// Ends the program by `sig` as if the signal had never been caught, so that whoever
// started it sees the signal (a shell prints 128 + its number). Async-signal-safe: the
// signal handlers end the program with it.
[[noreturn]] void DieBySignal(int sig);

}  // namespace zek

#pragma once
#include <signal.h>

namespace zek {

// Writing to a pipe or socket whose reader has gone raises SIGPIPE, which would end the
// program there and then. While an object of this class lives the signal is ignored, so
// that the write fails with EPIPE and the failure is reported as any other.
class BrokenPipeIgnored {
 public:
  BrokenPipeIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previous_);
  }
  ~BrokenPipeIgnored() { sigaction(SIGPIPE, &previous_, nullptr); }
  BrokenPipeIgnored(const BrokenPipeIgnored&) = delete;
  BrokenPipeIgnored& operator=(const BrokenPipeIgnored&) = delete;

 private:
  struct sigaction previous_ {};
};

}  // namespace zek

/*
 * Raises the signal under its default action, unblocked first because handlers normally run with
 * it blocked.
 */
#include "base/signal_end.h"

#include <signal.h>
#include <unistd.h>

namespace zek {

void DieBySignal(int sig) {
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  _exit(128 + sig);
}

}  // namespace zek

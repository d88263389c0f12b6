#include "files/replacements_under_way.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>

#include "base/signal_end.h"
#include "files/signal_safe_io.h"

namespace zek::replacing {

Slot gSlots[kSlots];
int gGroups = 0;
volatile sig_atomic_t gInterrupted = 0;

namespace {

// The signals that end the program, SIGQUIT among them as the terminal back end has it.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction gPrevious[std::size(kSignals)];
// A file larger than the user's limit on file sizes (ulimit -f) would end the program by
// SIGXFSZ half written; ignored, the write fails as on a full disk, and is undone.
struct sigaction gPreviousFileSizeAction;
bool gHandlersInstalled = false;
pid_t gMainThread = 0;  // the thread that writes the files, and so the one to undo them

void OnSignal(int sig, siginfo_t* info, void* context) {
  // Another thread (a sound library's) may take a signal while the writing thread holds
  // it back; the writing thread gets it once it is between two steps.
  if (gettid() != gMainThread) {
    syscall(SYS_tgkill, getpid(), gMainThread, sig);
    return;
  }
  gInterrupted = 1;
  for (Slot* slot = std::end(gSlots); slot != std::begin(gSlots);) Undo(*--slot);
  size_t i = 0;
  while (i + 1 < std::size(kSignals) && kSignals[i] != sig) ++i;
  const struct sigaction& before = gPrevious[i];
  if (before.sa_flags & SA_SIGINFO) {
    before.sa_sigaction(sig, info, context);
  } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
    before.sa_handler(sig);
  } else {
    DieBySignal(sig);
  }
}

}  // namespace

SignalsHeld::SignalsHeld() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kSignals) sigaddset(&set, sig);
  sigprocmask(SIG_BLOCK, &set, &previous_);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

Result<Slot*> FreeSlot() {
  for (Slot& slot : gSlots)
    if (slot.stage == Stage::Free) return &slot;
  return Fault{"too many files at once"};
}

void Undo(Slot& slot) {
  const int saved = errno;
  switch (slot.stage) {
    case Stage::Free:
    case Stage::Undone:
    case Stage::Dropped:
      break;
    case Stage::Writing:
    case Stage::Staged:
      if (!slot.temporary.empty()) unlink(slot.temporary.c_str());
      if (!slot.kept.empty()) unlink(slot.kept.c_str());
      // A writer still writes to its descriptor, and is told by the stage.
      if (slot.stage == Stage::Writing) {
        slot.stage = Stage::Undone;
        break;
      }
      slot.fd.Reset();
      slot.stage = Stage::Dropped;
      break;
    case Stage::Replaced:
      if (slot.inPlace) {
        // Should the earlier contents not go back, their backup stays for a later run.
        if (Rewrite(slot.fd.Get(), slot.earlier) && !slot.kept.empty()) unlink(slot.kept.c_str());
      } else if (!slot.kept.empty()) {
        rename(slot.kept.c_str(), slot.target.c_str());
      } else {
        unlink(slot.target.c_str());
      }
      slot.fd.Reset();
      slot.stage = Stage::Free;
      break;
  }
  errno = saved;
}

void Release(Slot& slot) {
  slot.fd.Reset();
  slot.stage = Stage::Free;
  std::string().swap(slot.earlier);
  std::string().swap(slot.contents);
}

void Settle(Slot& slot) {
  if (!slot.kept.empty()) unlink(slot.kept.c_str());
  Release(slot);
}

void InstallHandlers() {
  if (gHandlersInstalled) return;
  gMainThread = gettid();
  struct sigaction action {};
  action.sa_sigaction = OnSignal;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  for (int sig : kSignals) sigaddset(&action.sa_mask, sig);
  for (size_t i = 0; i < std::size(kSignals); ++i) {
    sigaction(kSignals[i], &action, &gPrevious[i]);
    // A signal ignored by whoever started the program (nohup, a shell script) stays so.
    if (!(gPrevious[i].sa_flags & SA_SIGINFO) && gPrevious[i].sa_handler == SIG_IGN)
      sigaction(kSignals[i], &gPrevious[i], nullptr);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, &gPreviousFileSizeAction);
  gHandlersInstalled = true;
}

void RemoveHandlersWhenIdle() {
  if (!gHandlersInstalled) return;
  for (const Slot& slot : gSlots)
    if (slot.stage != Stage::Free) return;
  for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &gPrevious[i], nullptr);
  sigaction(SIGXFSZ, &gPreviousFileSizeAction, nullptr);
  gHandlersInstalled = false;
}

}  // namespace zek::replacing

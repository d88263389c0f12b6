#pragma once
#include <signal.h>

#include <string>

#include "base/result.h"
#include "base/unique_fd.h"

// The table of the replacements under way, where the signal handler finds them, for the
// files layer's own use (FileReplacement and FilesReplacedTogether).
namespace zek::replacing {

// Every change of a slot is made with the signals held (SignalsHeld), so that the
// handler only ever sees a slot between two steps; while a slot is in use its strings do
// not change.
enum class Stage {
  Free,
  Writing,   // the new contents are being made; the earlier file is untouched
  Staged,    // the new contents stand whole beside the earlier file, for the group to put in place
  Replaced,  // the new file stands under the name; the earlier one is kept to put back
  Undone,    // a signal undid the writing; its writer still owns the slot
  Dropped,   // a signal undid a staged file; the group still owns the slot
};

struct Slot {
  Stage stage = Stage::Free;
  bool inPlace = false;
  bool hadEarlier = false;
  UniqueFd fd;  // the temporary file until it is written, or the file itself when rewritten in place
  std::string path;       // as the caller named it, for messages
  std::string target;     // the file that the name stands for
  std::string temporary;  // the new file beside the earlier one
  std::string kept;       // the earlier file's second name, or in place its backup; "" when none
  std::string earlier;    // in place: the earlier contents
  std::string contents;   // in place: the new contents, until they are written
};

inline constexpr int kSlots = 16;
extern Slot gSlots[kSlots];
extern int gGroups;  // FilesReplacedTogether standing
// A signal undid the replacements under way; the program is ending, and no file may be
// replaced any more (a handler installed earlier may let it run on for a moment).
extern volatile sig_atomic_t gInterrupted;

// Holds back the signals that end the program while it stands.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// A free slot; called with the signals held.
Result<Slot*> FreeSlot();

// Puts back what a slot changed and frees it (a writing slot stays its writer's).
// Async-signal-safe: the handler calls it too.
void Undo(Slot& slot);

// The slot's memory goes; not from the handler, which may not free.
void Release(Slot& slot);

// The earlier version of a replaced file is no longer wanted.
void Settle(Slot& slot);

// The handlers that undo the slots on a signal, and make a file beyond the limit on file
// sizes fail as on a full disk; installed once a slot is taken, removed once every slot
// is free again. Both are called with the signals held.
void InstallHandlers();
void RemoveHandlersWhenIdle();

}  // namespace zek::replacing

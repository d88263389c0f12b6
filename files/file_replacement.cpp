/*
 * Puts new contents in the place of a file so that a failure or a signal can still be undone.
 * Prepare takes a slot in the table gSlots, Write fills its temporary file or collects the bytes
 * in memory, and Commit stages them and, with no group standing, replaces the file at once. While
 * gGroups is above zero, Commit leaves the slot Staged, and the outermost Complete replaces, syncs
 * and settles it. Signals are held wherever a slot changes stage here.
 */
#include "files/file_replacement.h"

#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <new>
#include <vector>

#include "files/leftovers_of_dead_runs.h"
#include "files/path_names.h"
#include "files/rename_or_rewrite.h"
#include "files/replacements_under_way.h"
#include "files/signal_safe_io.h"

namespace zek {

using namespace replacing;

namespace {

// Takes a slot for writing `path` and opens what its contents go to. Gives the slot's
// index, or the whole line of the failure.
Result<int> Prepare(const std::string& path) {
  const Result<std::string> checked = ReplaceableTarget(path);
  if (!checked) return checked.Failure();
  const std::string& target = *checked;
  // Comes before the lstat because putting back a dead run's backup may rewrite this very target.
  RemoveLeftoversOfDeadRuns(FolderOf(target));
  struct stat info {};
  const struct stat* existing = lstat(target.c_str(), &info) == 0 ? &info : nullptr;

  // Held until the return, so that a signal cannot meet a slot that is only half filled in.
  const SignalsHeld held;
  const auto fault = [&path](const std::string& reason) { return Fault{"Cannot create " + path + ": " + reason}; };
  if (gInterrupted) return fault("interrupted");
  Result<Slot*> free = FreeSlot();
  if (!free) return fault(free.Message());
  Slot& slot = **free;
  Release(slot);
  slot.path = path;
  slot.target = target;
  slot.temporary.clear();
  slot.kept.clear();
  slot.hadEarlier = existing != nullptr;
  if (Result<void> opened = OpenForReplacing(slot, existing); !opened) return fault(opened.Message());
  slot.stage = Stage::Writing;
  InstallHandlers();
  return static_cast<int>(&slot - gSlots);
}

}  // namespace

Result<std::unique_ptr<FileReplacement>> FileReplacement::Create(const std::string& path) {
  const Result<int> slot = Prepare(path);
  if (!slot) return slot.Failure();
  return std::unique_ptr<FileReplacement>(new FileReplacement(path, *slot));
}

FileReplacement::~FileReplacement() { Abandon(); }

void FileReplacement::Abandon() {
  if (slot_ < 0) return;
  const SignalsHeld held;
  Slot& slot = gSlots[slot_];
  if (slot.stage == Stage::Writing) Undo(slot);
  Release(slot);
  slot_ = -1;
  RemoveHandlersWhenIdle();
}

Fault FileReplacement::Fail(const std::string& reason) {
  Abandon();
  return Fault{"Cannot write " + path_ + ": " + reason};
}

Result<void> FileReplacement::Write(std::string_view bytes) {
  if (slot_ < 0) return Fault{"Cannot write " + path_ + ": the file is closed"};
  const Slot& slot = gSlots[slot_];
  // A temporary file takes the bytes as they come, so that a large file is never held
  // whole; a file rewritten in place is written when its group completes, in one go.
  if (!slot.inPlace) {
    // Once an interruption has undone the slot, the bytes are dropped and success is given; Commit
    // then reports the failure.
    if (slot.stage == Stage::Writing && !WriteAll(slot.fd.Get(), bytes)) return Fail(FileErrorReason(errno));
    return {};
  }
  try {
    contents_.append(bytes);
  } catch (const std::bad_alloc&) {
    return Fail("out of memory");
  }
  return {};
}

Result<void> FileReplacement::Commit() {
  if (slot_ < 0) return {};
  Slot& slot = gSlots[slot_];
  if (const Result<void> staged = StageContents(slot, contents_); !staged) return Fail(staged.Message());
  const SignalsHeld held;
  // Asked only once signals are held, as one may have arrived during the flush to the disk, which
  // runs with them let through.
  if (slot.stage == Stage::Undone || gInterrupted) return Fail("interrupted");
  slot.stage = Stage::Staged;
  // From here the destructor no longer gives up the slot; the code below or the group has to end
  // it.
  slot_ = -1;
  if (gGroups == 0) {
    if (const Result<void> replaced = Replace(slot); !replaced) {
      Undo(slot);
      Release(slot);
      RemoveHandlersWhenIdle();
      return Fault{"Cannot write " + path_ + ": " + replaced.Message()};
    }
    SyncFolderOf(slot);
    Settle(slot);
  }
  RemoveHandlersWhenIdle();
  return {};
}

FilesReplacedTogether::FilesReplacedTogether() {
  const SignalsHeld held;
  ++gGroups;
}

FilesReplacedTogether::~FilesReplacedTogether() {
  const SignalsHeld held;
  --gGroups;
  if (!complete_) {
    for (Slot* slot = std::end(gSlots); slot != std::begin(gSlots);) {
      --slot;
      if (slot->stage == Stage::Staged || slot->stage == Stage::Replaced || slot->stage == Stage::Dropped) {
        Undo(*slot);
        Release(*slot);
      }
    }
  }
  RemoveHandlersWhenIdle();
}

Result<void> FilesReplacedTogether::Complete() {
  const SignalsHeld held;
  // With two groups nested, gGroups is 2 here for the inner one, which only marks itself complete
  // and leaves its files Staged for the outer.
  if (gGroups > 1) {
    complete_ = true;
    return {};
  }
  // Looked for before the first rename, so that a dropped file stops the group before this call
  // has touched any target.
  for (const Slot& slot : gSlots)
    if (slot.stage == Stage::Dropped) return Fault{"Cannot write " + slot.path + ": interrupted"};
  // A failure part way leaves complete_ false, and the destructor then undoes the slots already
  // Replaced as well as those still Staged.
  for (Slot& slot : gSlots) {
    if (slot.stage != Stage::Staged) continue;
    if (const Result<void> replaced = Replace(slot); !replaced)
      return Fault{"Cannot write " + slot.path + ": " + replaced.Message()};
  }
  std::vector<std::string> synced;
  for (const Slot& slot : gSlots) {
    if (slot.stage != Stage::Replaced || std::find(synced.begin(), synced.end(), FolderOf(slot.target)) != synced.end())
      continue;
    SyncFolderOf(slot);
    synced.push_back(FolderOf(slot.target));
  }
  // Settling waits until all the replacements have succeeded, because before that the destructor
  // may still have to undo them.
  for (Slot& slot : gSlots)
    if (slot.stage == Stage::Replaced) Settle(slot);
  complete_ = true;
  RemoveHandlersWhenIdle();
  return {};
}

Result<void> WriteWholeFile(const std::string& path, std::string_view bytes) {
  const Result<std::unique_ptr<FileReplacement>> file = FileReplacement::Create(path);
  if (!file) return file.Failure();
  if (Result<void> written = (*file)->Write(bytes); !written) return written;
  // Inside a group this only stages the file, so success does not yet mean that it is in place.
  return (*file)->Commit();
}

}  // namespace zek

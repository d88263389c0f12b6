#pragma once
#include <sys/stat.h>

#include <string>

#include "base/result.h"
#include "files/replacements_under_way.h"

// How a slot's new contents take the place of the earlier file: renamed over it from a
// temporary file beside it, or the file itself rewritten in place after a backup; for
// the files layer's own use.
namespace zek::replacing {

// Whether renaming a new file over `existing` gives what writing it would: the same one
// name, the same owner.
bool RenameKeepsFile(const struct stat* existing);

// Opens what the slot's new contents go to: a temporary file beside its target where a
// rename will do (RenameKeepsFile) and one can be made there, else the target itself for
// rewriting in place, with its earlier contents read. Called with the signals held.
Result<void> OpenForReplacing(Slot& slot, const struct stat* existing);

// Makes the new contents stand whole beside the earlier file: the temporary file
// written through to the disk and closed, the earlier file kept under a second name when
// a group may put it back; in place, the backup made. The signals are let through: until
// the group puts the files in place, nothing under the file's name has changed.
Result<void> StageContents(Slot& slot, std::string& contents);

// Puts the new contents of a staged slot in place. Called with the signals held.
Result<void> Replace(Slot& slot);

// What a rename or a rewrite did is on the disk once the folder is.
void SyncFolderOf(const Slot& slot);

}  // namespace zek::replacing

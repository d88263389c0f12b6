#pragma once
#include <string>

namespace zek {

// Which file a backup is for, and the contents to put back: NAME, NUL, the size in
// decimal, NUL, the bytes. The size tells a whole backup from one cut short by a crash.
std::string BackupBytes(const std::string& target, const std::string& earlier);

// Removes the hidden files of this user that runs no longer running left in `folder`,
// putting back the files of their backups first, and the hidden folders of folders that
// they were writing whole; each folder once in a run.
void RemoveLeftoversOfDeadRuns(const std::string& folder);

}  // namespace zek

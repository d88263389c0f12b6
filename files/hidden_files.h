#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "base/unique_fd.h"

namespace zek {

// The hidden files of a run are named ".zek-logo.PID.RANDOM.K": the process id in eight
// hex digits, twelve random letters and digits, and what the file is. The name is short
// whatever the name of the file it serves, cannot be guessed beforehand, and is not one
// that a user's file would have.
enum class Hidden : char {
  Temporary = 'n',  // the new file, until it is renamed over the earlier one
  Earlier = 'e',    // a second name of the earlier file, to put it back by
  Backup = 'b',     // the earlier contents of a file rewritten in place (BackupBytes)
};

// A new hidden name of this process for a file of `kind` (without its folder).
std::string HiddenName(Hidden kind);

struct HiddenOwner {
  pid_t pid;
  Hidden kind;
};

// The process and kind of a hidden file's name, or nothing for any other name.
std::optional<HiddenOwner> ParseHiddenName(std::string_view name);

struct HiddenFile {
  UniqueFd fd;
  std::string name;  // with its folder
};

inline bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A new, empty hidden file in `folder`, open for writing: made by this call under a name
// nobody could have planted anything at, and checked to be what was made.
Result<HiddenFile> MakeHiddenFile(const std::string& folder, Hidden kind);

}  // namespace zek

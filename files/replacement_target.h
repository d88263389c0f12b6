#pragma once
#include <span>
#include <string>

#include "base/result.h"

namespace zek {

// The file that writing to `path` replaces: `path` itself, or the name its chain of
// symbolic links ends at (which need not exist yet).
std::string FileBehindName(const std::string& path);

// Whether writing `first` and writing `second` would write one file: the same file where
// both are there (through links or hard links), else the same name in the same folder,
// the letter case aside, since some file systems do not tell names apart by it.
bool WriteOneFile(const std::string& first, const std::string& second);

// Why a file could not be written under `path`, found without writing anything. A link
// under the name is followed only as FollowLinks says (the kernel's rule for shared
// folders); only a regular file (or a name not yet taken in a folder that may be written
// to) may be replaced; a folder, a device, a FIFO or a socket behind the name never is,
// nor a file of the kernel's own file systems (/proc, /sys), nor one that may not be
// written.
Result<void> ReplacementFault(const std::string& path);

// The same for `target`, the file behind `path`; `path` names it in the reason where the
// two differ.
Result<void> TargetFault(const std::string& path, const std::string& target);

// The file that writing `path` replaces, its links followed only as FollowLinks lets them
// be, or the whole line that says why it may not be written: the link's own line, or
// "Cannot create NAME: REASON" (ReplacementFault).
Result<std::string> ReplaceableTarget(const std::string& path);

// Finds, before any of them is written, what would stop the files of one run: the
// Fault's line is ReplaceableTarget's for the first name whose file could not be
// replaced, or that is one file with a name before it (WriteOneFile),
// which would end up holding the later file alone.
Result<void> CheckReplaceable(std::span<const char* const> names);

}  // namespace zek

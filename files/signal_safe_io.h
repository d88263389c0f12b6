#pragma once
#include <string>
#include <string_view>

#include "base/result.h"

namespace zek {

// Low-level steps of writing files, with errno for their reason. WriteAll and Rewrite are
// async-signal-safe, since the signal handler puts files back with them.

// All of `bytes` to `fd`; a write that takes nothing fails as on a full disk.
bool WriteAll(int fd, std::string_view bytes);

// The file as `bytes` from its start, through to the disk. It is emptied first, so that
// a crash on the way leaves the first part of `bytes`, never `bytes` followed by the tail
// of what was there.
bool Rewrite(int fd, std::string_view bytes);

// Everything from `fd` to its end.
Result<std::string> ReadWhole(int fd);

}  // namespace zek

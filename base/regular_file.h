#pragma once
#include <cstdint>
#include <string>

#include "base/result.h"
#include "base/unique_fd.h"

namespace zek {

// The most that the program reads of a file that a user names: far more than any print
// shop's profile (LittleCMS's are at most a few MiB) or file to print, and little enough
// to hold.
inline constexpr std::uint64_t kLargestUserFile = std::uint64_t{64} << 20;

inline constexpr const char* kFileNotFound = "File not found";

// Opens `path` for reading without ever waiting on it, and only when it is a regular
// file of at most `largest` bytes that is no file of the kernel's own file systems (/proc,
// /sys); a device is not even opened. Otherwise the reason: "File not found"
// (kFileNotFound), "it is a folder", "it is not a regular file" (a FIFO, a device, a
// socket), "it is a file of the running system, not a regular file", "it is larger than
// 64 MiB", or the system's.
Result<UniqueFd> OpenRegularFile(const std::string& path, std::uint64_t largest = kLargestUserFile);

// The whole of such a file, at most `largest` bytes however it grows meanwhile.
Result<std::string> ReadRegularFile(const std::string& path, std::uint64_t largest = kLargestUserFile);

// The reason when a file read grows beyond `largest` bytes ("it is larger than 64 MiB").
std::string LargerThan(std::uint64_t largest);

}  // namespace zek

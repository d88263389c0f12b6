#pragma once
#include <cstdint>
#include <string>

#include "base/regular_file.h"
#include "base/result.h"
#include "base/unique_fd.h"

namespace zek {

// Opens a file that the user named (a file to print) for reading, as OpenRegularFile
// does, its links followed only as FollowLinks lets them be for reading, so that another
// user's link in a shared folder cannot make a run read a file of the runner's. The
// reasons are OpenRegularFile's, or the link's.
Result<UniqueFd> OpenUserFile(const std::string& path, std::uint64_t largest = kLargestUserFile);

}  // namespace zek

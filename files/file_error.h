#pragma once
#include <string>

namespace zek {

// The reason a file operation failed, in the program's words ("Disk full", "Path not
// found", "Permission denied"), else the system's ("Read-only file system", which the user
// mends otherwise than a missing right).
std::string FileErrorReason(int error);

}  // namespace zek

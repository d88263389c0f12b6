#pragma once
#include <sys/stat.h>
#include <sys/statfs.h>

namespace zek {

// What a file that is not a regular one is, for messages: "a folder", "a FIFO", "a
// socket", "a device".
const char* KindOf(mode_t mode);

// Whether a file system is one of the kernel's own (/proc, /sys and the like), whose
// files look regular but read or set something in the running system.
bool IsKernelFileSystem(decltype(statfs::f_type) type);

}  // namespace zek

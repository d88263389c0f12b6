/*
 * Sorts files by the mode and the file system type that stat and statfs report.
 */
#include "base/file_kind.h"

#include <linux/magic.h>

namespace zek {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  // A regular file or a symbolic link ends here too, so a caller tests S_ISREG before asking.
  return "not a file";
}

bool IsKernelFileSystem(decltype(statfs::f_type) type) {
  switch (type) {
    case PROC_SUPER_MAGIC: case SYSFS_MAGIC: case DEBUGFS_MAGIC: case TRACEFS_MAGIC: case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC: case CGROUP2_SUPER_MAGIC: case BPF_FS_MAGIC: case EFIVARFS_MAGIC: case 0x62656570:  // configfs
      return true;
    default:
      return false;
  }
}

}  // namespace zek

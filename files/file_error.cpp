/*
 * Words errno values as short reasons; an exceeded quota or file size limit also counts as a full
 * disk.
 */
#include "files/file_error.h"

#include <cerrno>
#include <cstring>

namespace zek {

std::string FileErrorReason(int error) {
  if (error == ENOSPC || error == EFBIG || error == EDQUOT) return "Disk full";
  if (error == ENOENT) return "Path not found";
  if (error == EACCES || error == EPERM) return "Permission denied";
  if (error == ENOMEM) return "out of memory";
  return std::strerror(error);
}

}  // namespace zek

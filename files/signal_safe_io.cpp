/*
 * Moves whole byte strings through a descriptor, carrying on after short transfers and EINTR.
 * ReadWhole grows a string and so allocates, which keeps it out of signal handlers, unlike the two
 * writing functions.
 */
#include "files/signal_safe_io.h"

#include <unistd.h>

#include <cerrno>

#include "files/file_error.h"

namespace zek {

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so a stale value would otherwise be reported.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool Rewrite(int fd, std::string_view bytes) {
  return ftruncate(fd, 0) == 0 && lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
}

Result<std::string> ReadWhole(int fd) {
  std::string bytes;
  char buffer[65536];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fault{FileErrorReason(errno)};
    bytes.append(buffer, static_cast<size_t>(n));
  }
  return bytes;
}

}  // namespace zek

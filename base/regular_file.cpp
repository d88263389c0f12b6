#include "base/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "base/file_kind.h"

namespace zek {

namespace {

std::string Reason(int error) { return error == ENOENT ? kFileNotFound : std::strerror(error); }

}  // namespace

std::string LargerThan(std::uint64_t largest) {
  return largest % (1 << 20) == 0 ? "it is larger than " + std::to_string(largest >> 20) + " MiB"
                                   : "it is larger than " + std::to_string(largest) + " bytes";
}

Result<UniqueFd> OpenRegularFile(const std::string& path, std::uint64_t largest) {
  // A device is not even opened: opening one may do something (rewind a tape).
  struct stat named {};
  if (stat(path.c_str(), &named) != 0) return Fault{Reason(errno)};
  if (S_ISDIR(named.st_mode)) return Fault{"it is a folder"};
  if (!S_ISREG(named.st_mode)) return Fault{"it is not a regular file"};
  // Without O_NONBLOCK, opening a FIFO put there since would wait for a writer that may
  // never come.
  UniqueFd fd(open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) return Fault{Reason(errno)};
  struct stat info {};
  if (fstat(fd.Get(), &info) != 0) return Fault{Reason(errno)};
  if (S_ISDIR(info.st_mode)) return Fault{"it is a folder"};
  if (!S_ISREG(info.st_mode)) return Fault{"it is not a regular file"};
  // The files of the kernel's own file systems look regular, but may be endless, wait
  // for ever (/proc/kmsg) or fail when read (/proc/self/mem).
  struct statfs system {};
  if (fstatfs(fd.Get(), &system) == 0 && IsKernelFileSystem(system.f_type))
    return Fault{"it is a file of the running system, not a regular file"};
  if (static_cast<std::uint64_t>(info.st_size) > largest) return Fault{LargerThan(largest)};
  fcntl(fd.Get(), F_SETFL, fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
  return fd;
}

Result<std::string> ReadRegularFile(const std::string& path, std::uint64_t largest) {
  const Result<UniqueFd> fd = OpenRegularFile(path, largest);
  if (!fd) return fd.Failure();
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd->Get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fault{Reason(errno)};
    if (n == 0) return bytes;
    if (bytes.size() + static_cast<std::uint64_t>(n) > largest) return Fault{LargerThan(largest)};
    try {
      bytes.append(buffer, static_cast<size_t>(n));
    } catch (const std::bad_alloc&) {
      return Fault{"out of memory"};
    }
  }
}

}  // namespace zek

#include "files/file_replacement.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "base/failure.h"
#include "base/ignoring_case.h"
#include "base/signal_end.h"

namespace zek {

namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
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

std::string FaultOfTarget(const std::string& path, const std::string& target) {
  struct stat info {};
  if (lstat(target.c_str(), &info) != 0) {
    if (errno != ENOENT) return FileErrorReason(errno);
    struct stat folder {};
    if (stat(FolderOf(target).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) return "Path not found";
    if (faccessat(AT_FDCWD, FolderOf(target).c_str(), W_OK | X_OK, AT_EACCESS) != 0) return FileErrorReason(errno);
    return "";
  }
  if (S_ISLNK(info.st_mode)) return std::strerror(ELOOP);
  if (!S_ISREG(info.st_mode))
    return (target == path ? std::string("it is ") : target + " is ") + KindOf(info.st_mode) + ", not a regular file";
  // The files of the kernel's own file systems look regular, but writing one sets
  // something in the running system.
  struct statfs system {};
  if (statfs(target.c_str(), &system) == 0 && IsKernelFileSystem(system.f_type))
    return (target == path ? std::string("it is ") : target + " is ") + "a file of the running system, not a regular file";
  // Opening for writing without truncating changes nothing, and it is the one test that
  // every kind of file system and every kind of right answers truly.
  const int fd = open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return FileErrorReason(errno);
  close(fd);
  return "";
}

// The replacements under way, where the signal handler finds them. Every change of a
// slot is made with the signals held (SignalsHeld), so that the handler only ever sees
// a slot between two steps; while a slot is in use its strings do not change.
enum class Stage {
  Free,
  Writing,   // the new contents are being made; the earlier file is untouched
  Replaced,  // the new file stands under the name; the earlier one is kept to put back
  Undone,    // a signal undid the writing; its writer still owns the slot
};

struct Slot {
  Stage stage = Stage::Free;
  bool inPlace = false;
  int fd = -1;  // the temporary file, or the file itself when rewritten in place
  std::string target;
  std::string temporary;  // the new file beside the earlier one
  std::string kept;       // the earlier file under a hidden name; "" when there was none
  bool hadEarlier = false;
  std::string earlier;  // in place: the earlier contents
};

Slot gSlots[8];
int gGroups = 0;  // FilesReplacedTogether standing

// The signals that end the program, SIGQUIT among them as the terminal back end has it.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction gPrevious[std::size(kSignals)];
// A file larger than the user's limit on file sizes (ulimit -f) would end the program by
// SIGXFSZ half written; ignored, the write fails as on a full disk, and is undone.
struct sigaction gPreviousFileSizeAction;
bool gHandlersInstalled = false;
pid_t gMainThread = 0;  // the thread that writes the files, and so the one to undo them
// A signal undid the replacements under way; the program is ending, and no file may be
// replaced any more (a handler installed earlier may let it run on for a moment).
volatile sig_atomic_t gInterrupted = 0;

class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kSignals) sigaddset(&set, sig);
    sigprocmask(SIG_BLOCK, &set, &previous_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The file as `bytes` from its start, through to the disk. Async-signal-safe.
bool Rewrite(int fd, const std::string& bytes) {
  return lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, bytes) &&
         ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && fsync(fd) == 0;
}

// Puts back what a slot changed and frees it (a writing slot stays its writer's).
// Async-signal-safe: the handler calls it too.
void Undo(Slot& slot) {
  const int saved = errno;
  if (slot.stage == Stage::Writing) {
    if (!slot.inPlace) unlink(slot.temporary.c_str());
    slot.stage = Stage::Undone;
  } else if (slot.stage == Stage::Replaced) {
    if (slot.inPlace) {
      Rewrite(slot.fd, slot.earlier);
      close(slot.fd);
    } else if (!slot.kept.empty()) {
      rename(slot.kept.c_str(), slot.target.c_str());
    } else {
      unlink(slot.target.c_str());
    }
    slot.fd = -1;
    slot.stage = Stage::Free;
  }
  errno = saved;
}

// The earlier version of a replaced file is no longer wanted.
void Settle(Slot& slot) {
  if (!slot.kept.empty()) unlink(slot.kept.c_str());
  if (slot.inPlace && slot.fd >= 0) close(slot.fd);
  slot.fd = -1;
  slot.stage = Stage::Free;
}

void OnSignal(int sig, siginfo_t* info, void* context) {
  // Another thread (a sound library's) may take a signal while the writing thread holds
  // it back; the writing thread gets it once it is between two steps.
  if (gettid() != gMainThread) {
    syscall(SYS_tgkill, getpid(), gMainThread, sig);
    return;
  }
  gInterrupted = 1;
  for (Slot* slot = std::end(gSlots); slot != std::begin(gSlots);) Undo(*--slot);
  size_t i = 0;
  while (i + 1 < std::size(kSignals) && kSignals[i] != sig) ++i;
  const struct sigaction& before = gPrevious[i];
  if (before.sa_flags & SA_SIGINFO) {
    before.sa_sigaction(sig, info, context);
  } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
    before.sa_handler(sig);
  } else {
    DieBySignal(sig);
  }
}

// Called with the signals held.
void InstallHandlers() {
  if (gHandlersInstalled) return;
  gMainThread = gettid();
  struct sigaction action {};
  action.sa_sigaction = OnSignal;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  for (int sig : kSignals) sigaddset(&action.sa_mask, sig);
  for (size_t i = 0; i < std::size(kSignals); ++i) {
    sigaction(kSignals[i], &action, &gPrevious[i]);
    // A signal ignored by whoever started the program (nohup, a shell script) stays so.
    if (!(gPrevious[i].sa_flags & SA_SIGINFO) && gPrevious[i].sa_handler == SIG_IGN)
      sigaction(kSignals[i], &gPrevious[i], nullptr);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, &gPreviousFileSizeAction);
  gHandlersInstalled = true;
}

// Called with the signals held, after a slot was freed.
void RemoveHandlersWhenIdle() {
  if (!gHandlersInstalled) return;
  for (const Slot& slot : gSlots)
    if (slot.stage != Stage::Free) return;
  for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &gPrevious[i], nullptr);
  sigaction(SIGXFSZ, &gPreviousFileSizeAction, nullptr);
  gHandlersInstalled = false;
}

void ReadAll(int fd, std::string& bytes) {
  bytes.clear();
  char buffer[65536];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::system_error(errno, std::generic_category());
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

// Keeps the earlier file of a slot under a hidden name, as a second link to it, or as
// a copy where the file system has no hard links (some removable disks).
bool KeepEarlier(Slot& slot) {
  std::string kept = FolderOf(slot.target) + "/." + NameOf(slot.target) + "." + std::to_string(getpid()) + ".earlier";
  unlink(kept.c_str());
  std::error_code error;
  if (link(slot.target.c_str(), kept.c_str()) != 0 &&
      !std::filesystem::copy_file(slot.target, kept, std::filesystem::copy_options::overwrite_existing, error)) {
    const int saved = error ? error.value() : errno;
    unlink(kept.c_str());
    errno = saved;
    return false;
  }
  slot.kept = std::move(kept);
  return true;
}

}  // namespace

std::string FileErrorReason(int error) {
  if (error == ENOSPC || error == EFBIG || error == EDQUOT) return "Disk full";
  if (error == ENOENT) return "Path not found";
  if (error == EACCES || error == EPERM || error == EROFS) return "Permission denied";
  return std::strerror(error);
}

std::string FileBehindName(const std::string& path) {
  namespace fs = std::filesystem;
  std::string at = path;
  for (int link = 0; link < 40; ++link) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(at, error))) return at;
    const fs::path target = fs::read_symlink(at, error);
    if (error) return at;
    at = target.is_absolute() ? target.string() : (fs::path(FolderOf(at)) / target).string();
  }
  return at;
}

bool WriteOneFile(const std::string& first, const std::string& second) {
  namespace fs = std::filesystem;
  const fs::path a = FileBehindName(first), b = FileBehindName(second);
  std::error_code error;
  if (fs::exists(a, error) && fs::exists(b, error)) return fs::equivalent(a, b, error);
  if (!fs::equivalent(FolderOf(a.string()), FolderOf(b.string()), error)) return false;
  return EqualIgnoringCase(a.filename().string(), b.filename().string());
}

std::string ReplacementFault(const std::string& path) { return FaultOfTarget(path, FileBehindName(path)); }

void CheckReplaceable(std::span<const char* const> names) {
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string fault = ReplacementFault(names[i]);
    if (!fault.empty()) throw FatalError(std::string("Cannot create ") + names[i] + ": " + fault);
    for (size_t j = 0; j < i; ++j)
      if (WriteOneFile(names[i], names[j]))
        throw FatalError(std::string("Cannot create ") + names[i] + ": it is the same file as " + names[j]);
  }
}

std::unique_ptr<FileReplacement> FileReplacement::Create(const std::string& path) {
  const std::string target = FileBehindName(path);
  const std::string fault = FaultOfTarget(path, target);
  if (!fault.empty()) throw FatalError("Cannot create " + path + ": " + fault);
  const auto fail = [&path](int error) { throw FatalError("Cannot create " + path + ": " + FileErrorReason(error)); };
  struct stat existing {};
  const bool exists = lstat(target.c_str(), &existing) == 0;

  const SignalsHeld held;
  if (gInterrupted) throw FatalError("Cannot create " + path + ": interrupted");
  Slot* slot = std::begin(gSlots);
  while (slot != std::end(gSlots) && slot->stage != Stage::Free) ++slot;
  if (slot == std::end(gSlots)) throw FatalError("Cannot create " + path + ": too many files at once");
  slot->target = target;
  slot->temporary.clear();
  slot->kept.clear();
  slot->earlier.clear();
  slot->hadEarlier = exists;
  // A rename would cut the other links of a file, and give a file of another user to
  // this one.
  slot->inPlace = exists && (existing.st_nlink > 1 || existing.st_uid != geteuid());
  int fd = -1;
  if (!slot->inPlace) {
    std::string temporary = FolderOf(target) + "/." + NameOf(target) + ".XXXXXX";
    fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0 && !exists) fail(errno);
    if (fd >= 0) {
      // mkstemp makes the file private; a new file gets the usual rights instead, and a
      // file replaced keeps its own and its group, as a file emptied and written again
      // would.
      const mode_t mask = umask(0);
      umask(mask);
      fchmod(fd, exists ? existing.st_mode & 0777 : 0666 & ~mask);
      struct stat made {};
      if (exists && fstat(fd, &made) == 0 && made.st_gid != existing.st_gid &&
          fchown(fd, static_cast<uid_t>(-1), existing.st_gid) != 0) {
        close(fd);
        unlink(temporary.c_str());
        fd = -1;
      } else {
        slot->temporary = std::move(temporary);
      }
    }
    slot->inPlace = fd < 0;
  }
  if (slot->inPlace) {
    fd = open(target.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) fail(errno);
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      close(fd);
      throw FatalError("Cannot create " + path + ": it is " + KindOf(info.st_mode) + ", not a regular file");
    }
    try {
      ReadAll(fd, slot->earlier);
    } catch (const std::system_error& error) {
      close(fd);
      fail(error.code().value());
    }
  }
  slot->fd = fd;
  slot->stage = Stage::Writing;
  InstallHandlers();
  return std::unique_ptr<FileReplacement>(new FileReplacement(path, static_cast<int>(slot - gSlots)));
}

FileReplacement::~FileReplacement() { Abandon(); }

void FileReplacement::Abandon() {
  if (slot_ < 0) return;
  const SignalsHeld held;
  Slot& slot = gSlots[slot_];
  if (slot.stage == Stage::Writing && !slot.inPlace) unlink(slot.temporary.c_str());
  if (slot.fd >= 0) close(slot.fd);
  slot.fd = -1;
  slot.stage = Stage::Free;
  slot_ = -1;
  RemoveHandlersWhenIdle();
}

void FileReplacement::Fail(const std::string& reason) {
  Abandon();
  throw FatalError("Cannot write " + path_ + ": " + reason);
}

void FileReplacement::Write(std::string_view bytes) {
  if (slot_ < 0) throw FatalError("Cannot write " + path_ + ": the file is closed");
  const Slot& slot = gSlots[slot_];
  // A temporary file takes the bytes as they come, so that a large file is never held
  // whole; a file rewritten in place is written at Commit, in one go.
  if (slot.inPlace) {
    contents_.append(bytes);
  } else if (slot.stage == Stage::Writing && !WriteAll(slot.fd, bytes)) {
    Fail(FileErrorReason(errno));
  }
}

void FileReplacement::Commit() {
  if (slot_ < 0) return;
  Slot& slot = gSlots[slot_];
  // The long part, flushing a new file to the disk, is done with the signals let
  // through: until the rename the earlier file is untouched. Rewriting in place is not
  // interrupted: a signal waits until the file is whole, new or earlier.
  if (!slot.inPlace && slot.stage == Stage::Writing && (!WriteAll(slot.fd, contents_) || fsync(slot.fd) != 0))
    Fail(FileErrorReason(errno));
  const SignalsHeld held;
  if (slot.stage == Stage::Undone || gInterrupted) Fail("interrupted");
  if (!slot.inPlace) {
    const int fd = slot.fd;
    slot.fd = -1;
    if (close(fd) != 0) Fail(FileErrorReason(errno));
    if (gGroups > 0 && slot.hadEarlier && !KeepEarlier(slot)) Fail(FileErrorReason(errno));
    if (rename(slot.temporary.c_str(), slot.target.c_str()) != 0) {
      const int error = errno;
      if (!slot.kept.empty()) unlink(slot.kept.c_str());
      slot.kept.clear();
      Fail(FileErrorReason(error));
    }
  } else if (!Rewrite(slot.fd, contents_)) {
    const int error = errno;
    Rewrite(slot.fd, slot.earlier);
    Fail(FileErrorReason(error));
  }
  slot.stage = Stage::Replaced;
  if (gGroups == 0) Settle(slot);
  slot_ = -1;
  RemoveHandlersWhenIdle();
}

FilesReplacedTogether::FilesReplacedTogether() {
  const SignalsHeld held;
  ++gGroups;
}

FilesReplacedTogether::~FilesReplacedTogether() {
  const SignalsHeld held;
  --gGroups;
  if (!complete_) {
    for (Slot* slot = std::end(gSlots); slot != std::begin(gSlots);) {
      --slot;
      if (slot->stage == Stage::Replaced) Undo(*slot);
    }
  }
  RemoveHandlersWhenIdle();
}

void FilesReplacedTogether::Complete() {
  const SignalsHeld held;
  complete_ = true;
  if (gGroups > 1) return;
  for (Slot& slot : gSlots)
    if (slot.stage == Stage::Replaced) Settle(slot);
  RemoveHandlersWhenIdle();
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  const std::unique_ptr<FileReplacement> file = FileReplacement::Create(path);
  file->Write(bytes);
  file->Commit();
}

}  // namespace zek

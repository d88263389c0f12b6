#include "files/file_replacement.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <new>
#include <optional>
#include <vector>

#include "base/failure.h"
#include "base/ignoring_case.h"
#include "base/signal_end.h"
#include "base/unique_fd.h"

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

Result<void> FaultOfMissingTarget(const std::string& target) {
  struct stat folder {};
  if (stat(FolderOf(target).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) return Fault{"Path not found"};
  if (faccessat(AT_FDCWD, FolderOf(target).c_str(), W_OK | X_OK, AT_EACCESS) != 0) return Fault{FileErrorReason(errno)};
  return {};
}

Result<void> FaultOfTarget(const std::string& path, const std::string& target) {
  struct stat info {};
  if (lstat(target.c_str(), &info) != 0) {
    if (errno != ENOENT) return Fault{FileErrorReason(errno)};
    return FaultOfMissingTarget(target);
  }
  if (S_ISLNK(info.st_mode)) return Fault{std::strerror(ELOOP)};
  const std::string subject = target == path ? std::string("it is ") : target + " is ";
  if (!S_ISREG(info.st_mode)) return Fault{subject + KindOf(info.st_mode) + ", not a regular file"};
  // The files of the kernel's own file systems look regular, but writing one sets
  // something in the running system.
  struct statfs system {};
  if (statfs(target.c_str(), &system) == 0 && IsKernelFileSystem(system.f_type))
    return Fault{subject + "a file of the running system, not a regular file"};
  // Opening for writing without truncating changes nothing, and it is the one test that
  // every kind of file system and every kind of right answers truly.
  const UniqueFd fd(open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) return Fault{FileErrorReason(errno)};
  return {};
}

// Low-level steps with errno for their reason; async-signal-safe, since the signal
// handler puts files back with them.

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

// The file as `bytes` from its start, through to the disk. It is emptied first, so that
// a crash on the way leaves the first part of `bytes`, never `bytes` followed by the tail
// of what was there.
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

// The hidden files of a run are named ".zek-logo.PID.RANDOM.K": the process id in eight
// hex digits, twelve random letters and digits, and what the file is. The name is short
// whatever the name of the file it serves, cannot be guessed beforehand, and is not one
// that a user's file would have.
constexpr std::string_view kHiddenPrefix = ".zek-logo.";
constexpr size_t kRandomLength = 12;
constexpr size_t kHiddenLength = kHiddenPrefix.size() + 8 + 1 + kRandomLength + 2;
constexpr std::string_view kNameLetters = "abcdefghijklmnopqrstuvwxyz0123456789";

enum class Hidden : char {
  Temporary = 'n',  // the new file, until it is renamed over the earlier one
  Earlier = 'e',    // a second name of the earlier file, to put it back by
  Backup = 'b',     // the earlier contents of a file rewritten in place (BackupBytes)
};

std::string HiddenName(Hidden kind) {
  unsigned char random[kRandomLength];
  if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    // Without the kernel's randomness the names are still new (O_EXCL), only guessable.
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    for (size_t i = 0; i < kRandomLength; ++i) random[i] = static_cast<unsigned char>((now.tv_nsec >> (i * 5)) + i * 7);
  }
  char pid[9];
  std::snprintf(pid, sizeof pid, "%08x", static_cast<unsigned>(getpid()));
  std::string name(kHiddenPrefix);
  name += pid;
  name += '.';
  for (const unsigned char byte : random) name += kNameLetters[byte % kNameLetters.size()];
  name += '.';
  name += static_cast<char>(kind);
  return name;
}

struct HiddenOwner {
  pid_t pid;
  Hidden kind;
};

// The process and kind of a hidden file's name, or nothing for any other name.
std::optional<HiddenOwner> ParseHiddenName(std::string_view name) {
  if (name.size() != kHiddenLength || name.substr(0, kHiddenPrefix.size()) != kHiddenPrefix) return std::nullopt;
  const std::string_view pid = name.substr(kHiddenPrefix.size(), 8);
  const std::string_view random = name.substr(kHiddenPrefix.size() + 9, kRandomLength);
  if (pid.find_first_not_of("0123456789abcdef") != std::string_view::npos ||
      random.find_first_not_of(kNameLetters) != std::string_view::npos || name[kHiddenPrefix.size() + 8] != '.' ||
      name[name.size() - 2] != '.')
    return std::nullopt;
  const char kind = name.back();
  if (kind != 'n' && kind != 'e' && kind != 'b') return std::nullopt;
  return HiddenOwner{static_cast<pid_t>(std::stoul(std::string(pid), nullptr, 16)), static_cast<Hidden>(kind)};
}

struct HiddenFile {
  UniqueFd fd;
  std::string name;
};

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A new, empty hidden file in `folder`, open for writing: made by this call under a name
// nobody could have planted anything at, and checked to be what was made.
Result<HiddenFile> MakeHiddenFile(const std::string& folder, Hidden kind) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string name = folder + "/" + HiddenName(kind);
    UniqueFd fd(open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
    if (!fd && errno == EEXIST) continue;
    if (!fd) return Fault{FileErrorReason(errno)};
    struct stat made {}, named {};
    if (fstat(fd.Get(), &made) != 0 || lstat(name.c_str(), &named) != 0 || !S_ISREG(made.st_mode) ||
        !SameFile(made, named))
      return Fault{"the hidden file " + name + " was changed while it was made"};
    return HiddenFile{std::move(fd), std::move(name)};
  }
  return Fault{std::strerror(EEXIST)};
}

// Which file a backup is for, and the contents to put back: NAME, NUL, the size in
// decimal, NUL, the bytes. The size tells a whole backup from one cut short by a crash.
std::string BackupBytes(const std::string& target, const std::string& earlier) {
  return NameOf(target) + '\0' + std::to_string(earlier.size()) + '\0' + earlier;
}

// Puts back the file of a backup that a dead run left, then removes the backup. A backup
// cut short goes at once: the rewriting begins only once its backup is whole. One whose
// file cannot be written stays for a later run.
void PutBack(const std::string& folder, const std::string& backup) {
  const UniqueFd fd(open(backup.c_str(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
  if (!fd) return;
  const Result<std::string> read = ReadWhole(fd.Get());
  if (!read) return;
  const std::string_view bytes = *read;
  const size_t nameEnd = bytes.find('\0');
  const size_t sizeEnd = nameEnd == std::string_view::npos ? nameEnd : bytes.find('\0', nameEnd + 1);
  const std::string name(bytes.substr(0, nameEnd));
  const std::string_view earlier = sizeEnd == std::string_view::npos ? "" : bytes.substr(sizeEnd + 1);
  const bool whole = sizeEnd != std::string_view::npos && !name.empty() && name != "." && name != ".." &&
                     name.find('/') == std::string::npos &&
                     bytes.substr(nameEnd + 1, sizeEnd - nameEnd - 1) == std::to_string(earlier.size());
  if (whole) {
    const UniqueFd file(open((folder + "/" + name).c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!file || fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) || !Rewrite(file.Get(), earlier)) return;
  }
  unlink(backup.c_str());
}

bool ProcessIsGone(pid_t pid) { return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH; }

// Removes the hidden files of this user that runs no longer running left in `folder`,
// putting back the files of their backups first; each folder once in a run.
void RemoveLeftoversOfDeadRuns(const std::string& folder) {
  static std::vector<std::pair<dev_t, ino_t>> done;
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) return;
  if (std::find(done.begin(), done.end(), std::pair(info.st_dev, info.st_ino)) != done.end()) return;
  done.emplace_back(info.st_dev, info.st_ino);
  std::error_code error;
  std::vector<std::string> backups, others;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    const std::optional<HiddenOwner> owner = ParseHiddenName(name);
    if (!owner || !ProcessIsGone(owner->pid)) continue;
    const std::string path = folder + "/" + name;
    struct stat file {};
    if (lstat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode) || file.st_uid != geteuid()) continue;
    (owner->kind == Hidden::Backup ? backups : others).push_back(path);
  }
  for (const std::string& backup : backups) PutBack(folder, backup);
  for (const std::string& other : others) unlink(other.c_str());
}

// The replacements under way, where the signal handler finds them. Every change of a
// slot is made with the signals held (SignalsHeld), so that the handler only ever sees
// a slot between two steps; while a slot is in use its strings do not change.
enum class Stage {
  Free,
  Writing,   // the new contents are being made; the earlier file is untouched
  Staged,    // the new contents stand whole beside the earlier file, for the group to put in place
  Replaced,  // the new file stands under the name; the earlier one is kept to put back
  Undone,    // a signal undid the writing; its writer still owns the slot
  Dropped,   // a signal undid a staged file; the group still owns the slot
};

struct Slot {
  Stage stage = Stage::Free;
  bool inPlace = false;
  bool hadEarlier = false;
  UniqueFd fd;  // the temporary file until it is written, or the file itself when rewritten in place
  std::string path;       // as the caller named it, for messages
  std::string target;     // the file that the name stands for
  std::string temporary;  // the new file beside the earlier one
  std::string kept;       // the earlier file's second name, or in place its backup; "" when none
  std::string earlier;    // in place: the earlier contents
  std::string contents;   // in place: the new contents, until they are written
};

Slot gSlots[16];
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

// Puts back what a slot changed and frees it (a writing slot stays its writer's).
// Async-signal-safe: the handler calls it too.
void Undo(Slot& slot) {
  const int saved = errno;
  switch (slot.stage) {
    case Stage::Free:
    case Stage::Undone:
    case Stage::Dropped:
      break;
    case Stage::Writing:
    case Stage::Staged:
      if (!slot.temporary.empty()) unlink(slot.temporary.c_str());
      if (!slot.kept.empty()) unlink(slot.kept.c_str());
      // A writer still writes to its descriptor, and is told by the stage.
      if (slot.stage == Stage::Writing) {
        slot.stage = Stage::Undone;
        break;
      }
      slot.fd.Reset();
      slot.stage = Stage::Dropped;
      break;
    case Stage::Replaced:
      if (slot.inPlace) {
        // Should the earlier contents not go back, their backup stays for a later run.
        if (Rewrite(slot.fd.Get(), slot.earlier) && !slot.kept.empty()) unlink(slot.kept.c_str());
      } else if (!slot.kept.empty()) {
        rename(slot.kept.c_str(), slot.target.c_str());
      } else {
        unlink(slot.target.c_str());
      }
      slot.fd.Reset();
      slot.stage = Stage::Free;
      break;
  }
  errno = saved;
}

// The slot's memory goes; not from the handler, which may not free.
void Release(Slot& slot) {
  slot.fd.Reset();
  slot.stage = Stage::Free;
  std::string().swap(slot.earlier);
  std::string().swap(slot.contents);
}

// The earlier version of a replaced file is no longer wanted.
void Settle(Slot& slot) {
  if (!slot.kept.empty()) unlink(slot.kept.c_str());
  Release(slot);
}

// What a rename or a rewrite did is on the disk once the folder is.
void SyncFolderOf(const Slot& slot) {
  const UniqueFd folder(open(FolderOf(slot.target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder) fsync(folder.Get());
}

// Puts the new contents of a staged slot in place. Called with the signals held.
Result<void> Replace(Slot& slot) {
  if (slot.inPlace) {
    // Marked replaced even when the writing fails, so that undoing it writes the
    // earlier contents back.
    slot.stage = Stage::Replaced;
    if (!Rewrite(slot.fd.Get(), slot.contents)) return Fault{FileErrorReason(errno)};
    return {};
  }
  if (rename(slot.temporary.c_str(), slot.target.c_str()) != 0) return Fault{FileErrorReason(errno)};
  slot.temporary.clear();
  slot.stage = Stage::Replaced;
  return {};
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

// Whether renaming a new file over `existing` gives what writing it would: the same one
// name, the same owner.
bool RenameKeepsFile(const struct stat* existing) {
  return !existing || (existing->st_nlink == 1 && existing->st_uid == geteuid());
}

// The temporary file that will be renamed over `target`, with the rights the file
// should end up with: a file replaced keeps its own and its group, as a file emptied and
// written again would; a new file gets the usual ones.
Result<HiddenFile> MakeTemporary(const std::string& target, const struct stat* existing) {
  Result<HiddenFile> made = MakeHiddenFile(FolderOf(target), Hidden::Temporary);
  if (!made) return made;
  const int fd = made->fd.Get();
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, existing ? existing->st_mode & 0777 : 0666 & ~mask);
  struct stat info {};
  if (existing && fstat(fd, &info) == 0 && info.st_gid != existing->st_gid &&
      fchown(fd, static_cast<uid_t>(-1), existing->st_gid) != 0) {
    const int error = errno;
    unlink(made->name.c_str());
    return Fault{FileErrorReason(error)};
  }
  return made;
}

// The file itself, open for rewriting, and its earlier contents.
Result<UniqueFd> OpenInPlace(const std::string& target, std::string& earlier) {
  UniqueFd fd(open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) return Fault{FileErrorReason(errno)};
  struct stat info {};
  if (fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode))
    return Fault{std::string("it is ") + KindOf(info.st_mode) + ", not a regular file"};
  Result<std::string> bytes = ReadWhole(fd.Get());
  if (!bytes) return bytes.Failure();
  earlier = std::move(bytes).Value();
  return fd;
}

Result<Slot*> FreeSlot() {
  for (Slot& slot : gSlots)
    if (slot.stage == Stage::Free) return &slot;
  return Fault{"too many files at once"};
}

// Takes a slot for writing `path` and opens what its contents go to. Gives the slot's index.
Result<int> Prepare(const std::string& path) {
  const std::string target = FileBehindName(path);
  RemoveLeftoversOfDeadRuns(FolderOf(target));
  if (Result<void> fault = FaultOfTarget(path, target); !fault) return fault.Failure();
  struct stat info {};
  const struct stat* existing = lstat(target.c_str(), &info) == 0 ? &info : nullptr;

  const SignalsHeld held;
  if (gInterrupted) return Fault{"interrupted"};
  Result<Slot*> free = FreeSlot();
  if (!free) return free.Failure();
  Slot& slot = **free;
  Release(slot);
  slot.path = path;
  slot.target = target;
  slot.temporary.clear();
  slot.kept.clear();
  slot.hadEarlier = existing != nullptr;
  slot.inPlace = true;
  if (RenameKeepsFile(existing)) {
    // Where no temporary file can be made, an earlier file is rewritten in place.
    Result<HiddenFile> temporary = MakeTemporary(target, existing);
    if (!temporary && !existing) return temporary.Failure();
    if (temporary) {
      slot.fd = std::move(temporary->fd);
      slot.temporary = std::move(temporary->name);
      slot.inPlace = false;
    }
  }
  if (slot.inPlace) {
    Result<UniqueFd> file = OpenInPlace(target, slot.earlier);
    if (!file) return file.Failure();
    slot.fd = std::move(file).Value();
  }
  slot.stage = Stage::Writing;
  InstallHandlers();
  return static_cast<int>(&slot - gSlots);
}

// A second name of the earlier file, to put it back by: a hard link, or a copy where the
// file system has none (some removable disks). Called with the signals held.
Result<std::string> KeepEarlier(const std::string& target) {
  const std::string folder = FolderOf(target);
  for (int attempt = 0; attempt < 8; ++attempt) {
    const std::string name = folder + "/" + HiddenName(Hidden::Earlier);
    // Without AT_SYMLINK_FOLLOW, and never over a name that is there.
    if (linkat(AT_FDCWD, target.c_str(), AT_FDCWD, name.c_str(), 0) == 0) {
      struct stat linked {}, original {};
      if (lstat(name.c_str(), &linked) != 0 || lstat(target.c_str(), &original) != 0 || !SameFile(linked, original))
        return Fault{"the hidden file " + name + " was changed while it was made"};
      return name;
    }
    if (errno != EEXIST) break;
  }
  const UniqueFd original(open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!original) return Fault{FileErrorReason(errno)};
  const Result<std::string> bytes = ReadWhole(original.Get());
  if (!bytes) return bytes.Failure();
  Result<HiddenFile> copy = MakeHiddenFile(folder, Hidden::Earlier);
  if (!copy) return copy.Failure();
  struct stat info {};
  if (fstat(original.Get(), &info) == 0) fchmod(copy->fd.Get(), info.st_mode & 0777);
  if (!WriteAll(copy->fd.Get(), *bytes) || fsync(copy->fd.Get()) != 0) {
    const int error = errno;
    unlink(copy->name.c_str());
    return Fault{FileErrorReason(error)};
  }
  return copy->name;
}

// The earlier contents of a file about to be rewritten in place, written through to a
// hidden backup beside it; none where the folder takes no new file (read-only), and then
// a crash while the file is rewritten may leave it short. With the signals held, as
// rewriting in place is: a signal waits until the backup is whole or gone.
void BackUp(Slot& slot) {
  const SignalsHeld held;
  Result<HiddenFile> backup = MakeHiddenFile(FolderOf(slot.target), Hidden::Backup);
  if (!backup) return;
  if (!WriteAll(backup->fd.Get(), BackupBytes(slot.target, slot.earlier)) || fsync(backup->fd.Get()) != 0) {
    unlink(backup->name.c_str());
    return;
  }
  slot.kept = std::move(backup->name);
}

// Makes the new contents stand whole beside the earlier file: the temporary file
// written through to the disk and closed, the earlier file kept under a second name when
// a group may put it back; in place, the backup made. The signals are let through: until
// the group puts the files in place, nothing under the file's name has changed.
Result<void> StageContents(Slot& slot, std::string& contents) {
  if (slot.inPlace) {
    BackUp(slot);
    const SignalsHeld held;
    slot.contents = std::move(contents);
    return {};
  }
  if (fsync(slot.fd.Get()) != 0 || !slot.fd.Reset()) return Fault{FileErrorReason(errno)};
  const SignalsHeld held;
  if (gGroups > 0 && slot.hadEarlier && slot.stage == Stage::Writing) {
    Result<std::string> kept = KeepEarlier(slot.target);
    if (!kept) return kept.Failure();
    slot.kept = std::move(kept).Value();
  }
  return {};
}

}  // namespace

std::string FileErrorReason(int error) {
  if (error == ENOSPC || error == EFBIG || error == EDQUOT) return "Disk full";
  if (error == ENOENT) return "Path not found";
  if (error == EACCES || error == EPERM || error == EROFS) return "Permission denied";
  if (error == ENOMEM) return "out of memory";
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

Result<void> ReplacementFault(const std::string& path) { return FaultOfTarget(path, FileBehindName(path)); }

void CheckReplaceable(std::span<const char* const> names) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (const Result<void> fault = ReplacementFault(names[i]); !fault)
      throw FatalError(std::string("Cannot create ") + names[i] + ": " + fault.Message());
    for (size_t j = 0; j < i; ++j)
      if (WriteOneFile(names[i], names[j]))
        throw FatalError(std::string("Cannot create ") + names[i] + ": it is the same file as " + names[j]);
  }
}

std::unique_ptr<FileReplacement> FileReplacement::Create(const std::string& path) {
  const Result<int> slot = Prepare(path);
  if (!slot) throw FatalError("Cannot create " + path + ": " + slot.Message());
  return std::unique_ptr<FileReplacement>(new FileReplacement(path, *slot));
}

FileReplacement::~FileReplacement() { Abandon(); }

void FileReplacement::Abandon() {
  if (slot_ < 0) return;
  const SignalsHeld held;
  Slot& slot = gSlots[slot_];
  if (slot.stage == Stage::Writing) Undo(slot);
  Release(slot);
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
  // whole; a file rewritten in place is written when its group completes, in one go.
  if (!slot.inPlace) {
    if (slot.stage == Stage::Writing && !WriteAll(slot.fd.Get(), bytes)) Fail(FileErrorReason(errno));
    return;
  }
  try {
    contents_.append(bytes);
  } catch (const std::bad_alloc&) {
    Fail("out of memory");
  }
}

void FileReplacement::Commit() {
  if (slot_ < 0) return;
  Slot& slot = gSlots[slot_];
  if (const Result<void> staged = StageContents(slot, contents_); !staged) Fail(staged.Message());
  const SignalsHeld held;
  if (slot.stage == Stage::Undone || gInterrupted) Fail("interrupted");
  slot.stage = Stage::Staged;
  slot_ = -1;
  if (gGroups == 0) {
    if (const Result<void> replaced = Replace(slot); !replaced) {
      Undo(slot);
      Release(slot);
      RemoveHandlersWhenIdle();
      throw FatalError("Cannot write " + path_ + ": " + replaced.Message());
    }
    SyncFolderOf(slot);
    Settle(slot);
  }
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
      if (slot->stage == Stage::Staged || slot->stage == Stage::Replaced || slot->stage == Stage::Dropped) {
        Undo(*slot);
        Release(*slot);
      }
    }
  }
  RemoveHandlersWhenIdle();
}

void FilesReplacedTogether::Complete() {
  const SignalsHeld held;
  if (gGroups > 1) {
    complete_ = true;
    return;
  }
  for (const Slot& slot : gSlots)
    if (slot.stage == Stage::Dropped) throw FatalError("Cannot write " + slot.path + ": interrupted");
  for (Slot& slot : gSlots) {
    if (slot.stage != Stage::Staged) continue;
    if (const Result<void> replaced = Replace(slot); !replaced)
      throw FatalError("Cannot write " + slot.path + ": " + replaced.Message());
  }
  std::vector<std::string> synced;
  for (const Slot& slot : gSlots) {
    if (slot.stage != Stage::Replaced || std::find(synced.begin(), synced.end(), FolderOf(slot.target)) != synced.end())
      continue;
    SyncFolderOf(slot);
    synced.push_back(FolderOf(slot.target));
  }
  for (Slot& slot : gSlots)
    if (slot.stage == Stage::Replaced) Settle(slot);
  complete_ = true;
  RemoveHandlersWhenIdle();
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  const std::unique_ptr<FileReplacement> file = FileReplacement::Create(path);
  file->Write(bytes);
  file->Commit();
}

}  // namespace zek

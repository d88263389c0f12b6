#include "files/rename_or_rewrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_error.h"
#include "base/file_kind.h"
#include "files/hidden_files.h"
#include "files/leftovers_of_dead_runs.h"
#include "files/path_names.h"
#include "files/shared_folder_links.h"
#include "files/signal_safe_io.h"

namespace zek::replacing {

namespace {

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
  // Checked before, and again on the file opened, which another user may have put there
  // since.
  if (!MayWriteInto(target, info)) return Fault{"it is a file that another user made in a shared folder"};
  Result<std::string> bytes = ReadWhole(fd.Get());
  if (!bytes) return bytes.Failure();
  earlier = std::move(bytes).Value();
  return fd;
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

}  // namespace

bool RenameKeepsFile(const struct stat* existing) {
  return !existing || (existing->st_nlink == 1 && existing->st_uid == geteuid());
}

Result<void> OpenForReplacing(Slot& slot, const struct stat* existing) {
  slot.inPlace = true;
  if (RenameKeepsFile(existing)) {
    // Where no temporary file can be made, an earlier file is rewritten in place.
    Result<HiddenFile> temporary = MakeTemporary(slot.target, existing);
    if (!temporary && !existing) return temporary.Failure();
    if (temporary) {
      slot.fd = std::move(temporary->fd);
      slot.temporary = std::move(temporary->name);
      slot.inPlace = false;
    }
  }
  if (slot.inPlace) {
    Result<UniqueFd> file = OpenInPlace(slot.target, slot.earlier);
    if (!file) return file.Failure();
    slot.fd = std::move(file).Value();
  }
  return {};
}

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

void SyncFolderOf(const Slot& slot) {
  const UniqueFd folder(open(FolderOf(slot.target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder) fsync(folder.Get());
}

}  // namespace zek::replacing

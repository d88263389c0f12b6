#include "files/folder_replacement.h"

#include <fcntl.h>
#include <signal.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "base/unique_fd.h"
#include "files/file_error.h"
#include "files/hidden_files.h"
#include "files/leftovers_of_dead_runs.h"
#include "files/path_names.h"
#include "files/shared_folder_links.h"
#include "files/signal_safe_io.h"

namespace zek {

namespace {

// renameat2 with its flags, which the C library of Debian 12 declares only for _GNU_SOURCE
// programs; the call is the kernel's.
int RenameAt2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
  return static_cast<int>(syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

// The folders that the files lie in, each after the folder it lies in.
std::set<std::string> SubfoldersOf(std::span<const FolderFile> files) {
  std::set<std::string> folders;
  for (const FolderFile& file : files)
    for (size_t slash = file.Path.find('/'); slash != std::string::npos; slash = file.Path.find('/', slash + 1))
      folders.insert(file.Path.substr(0, slash));
  return folders;
}

// Why the earlier folder at `path` may not be replaced, if it may not: it holds something
// that is none of the files, the others it may hold, or their folders.
std::string Foreign(const std::string& path, std::span<const FolderFile> files, std::span<const std::string> others) {
  std::vector<FolderFile> all(files.begin(), files.end());
  for (const std::string& other : others) all.push_back({other, {}});
  std::set<std::string> ours;
  for (const FolderFile& file : all) ours.insert(file.Path);
  const std::set<std::string> folders = SubfoldersOf(all);
  std::error_code error;
  std::filesystem::recursive_directory_iterator entries(path, error), end;
  if (error) return "it cannot be read: " + FileErrorReason(error.value());
  for (; entries != end; entries.increment(error)) {
    if (error) return "it cannot be read: " + FileErrorReason(error.value());
    const std::string inside = entries->path().lexically_relative(path).generic_string();
    const std::filesystem::file_status status = entries->symlink_status(error);
    const bool known = std::filesystem::is_directory(status) ? folders.count(inside) > 0
                                                              : std::filesystem::is_regular_file(status) &&
                                                                    ours.count(inside) > 0;
    if (!known) return "it holds " + inside + ", which is not one of its files";
  }
  return {};
}

// Removes the folder `name` in `parent` and all it holds; for a folder of this run's own.
void RemoveTree(const std::string& parent, const std::string& name) {
  std::error_code ignored;
  std::filesystem::remove_all(parent + "/" + name, ignored);
}

class NewFolder {
 public:
  NewFolder(const std::string& parent, const std::string& shown) : parent_(parent), shown_(shown) {}
  ~NewFolder() {
    if (!name_.empty()) RemoveTree(parent_, name_);
  }

  // Makes the hidden folder, open to this user alone until it is finished.
  Result<void> Make() {
    for (int attempt = 0; attempt < 8 && name_.empty(); ++attempt) {
      const std::string name = HiddenName(Hidden::Temporary);
      if (mkdir((parent_ + "/" + name).c_str(), 0700) == 0) name_ = name;
      else if (errno != EEXIST) return Fail(errno);
    }
    if (name_.empty()) return Fail(EEXIST);
    folder_ = UniqueFd(open((parent_ + "/" + name_).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder_) return Fail(errno);
    return {};
  }

  Result<void> Write(std::span<const FolderFile> files) {
    // A file beyond the limit on file sizes (ulimit -f) fails as on a full disk, rather than
    // ending the program by SIGXFSZ half written.
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    struct Restore {
      struct sigaction& previous;
      ~Restore() { sigaction(SIGXFSZ, &previous, nullptr); }
    } restore{previous};
    for (const std::string& sub : SubfoldersOf(files))
      if (mkdirat(folder_.Get(), sub.c_str(), 0777) != 0) return Fail(errno);
    for (const FolderFile& file : files) {
      const UniqueFd fd(openat(folder_.Get(), file.Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                               0666));
      if (!fd) return Fail(errno);
      if (!WriteAll(fd.Get(), file.Bytes) || fsync(fd.Get()) != 0) return Fail(errno);
    }
    for (const std::string& sub : SubfoldersOf(files)) {
      const UniqueFd fd(openat(folder_.Get(), sub.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (!fd || fsync(fd.Get()) != 0) return Fail(errno);
    }
    const mode_t mask = umask(0);
    umask(mask);
    if (fchmod(folder_.Get(), 0777 & ~mask) != 0 || fsync(folder_.Get()) != 0) return Fail(errno);
    return {};
  }

  // Puts the folder under `target`'s name, in place of the earlier one when `earlier`.
  Result<void> PutInPlace(const std::string& target, bool earlier) {
    const std::string from = parent_ + "/" + name_;
    if (!earlier) {
      if (RenameAt2(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0 &&
          !(errno == EINVAL && rename(from.c_str(), target.c_str()) == 0))
        return Fail(errno);
      name_.clear();
    } else if (RenameAt2(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
      // The hidden name now holds the earlier folder, which goes.
    } else if (errno == EINVAL || errno == ENOSYS) {
      // A file system that cannot exchange: the earlier folder steps aside first, and comes
      // back should the new one not take its place.
      const std::string aside = parent_ + "/" + HiddenName(Hidden::Earlier);
      if (RenameAt2(AT_FDCWD, target.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) != 0) return Fail(errno);
      if (rename(from.c_str(), target.c_str()) != 0) {
        const int error = errno;
        rename(aside.c_str(), target.c_str());
        return Fail(error);
      }
      name_ = NameOf(aside);
    } else {
      return Fail(errno);
    }
    const UniqueFd parent(open(parent_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent) fsync(parent.Get());
    return {};
  }

  Fault Fail(int error) const { return Fault{"Cannot write " + shown_ + ": " + FileErrorReason(error)}; }

 private:
  std::string parent_, shown_;
  std::string name_;  // the hidden folder's, while it is this run's to remove
  UniqueFd folder_;
};

}  // namespace

Result<void> WriteWholeFolder(const std::string& path, std::span<const FolderFile> files,
                              std::span<const std::string> others) {
  // The kernel's rule for links in shared folders, on the way to the folder and at its name.
  if (const Result<std::string> followed = FollowLinks(path, LinkUse::Writing); !followed) return followed.Failure();
  const std::string parent = FolderOf(path);
  struct stat info {};
  const bool earlier = lstat(path.c_str(), &info) == 0;
  if (earlier) {
    if (S_ISLNK(info.st_mode)) return Fault{"Cannot replace " + path + ": it is a symbolic link"};
    if (!S_ISDIR(info.st_mode)) return Fault{"Cannot replace " + path + ": it is not a folder"};
    if (const std::string foreign = Foreign(path, files, others); !foreign.empty())
      return Fault{"Cannot replace " + path + ": " + foreign};
  } else if (errno != ENOENT) {
    return Fault{"Cannot write " + path + ": " + FileErrorReason(errno)};
  }
  RemoveLeftoversOfDeadRuns(parent);
  NewFolder folder(parent, path);
  if (Result<void> made = folder.Make(); !made) return made;
  if (Result<void> written = folder.Write(files); !written) return written;
  return folder.PutInPlace(path, earlier);
}

}  // namespace zek

/*
 * Decides, without writing anything, whether a name may be written to and which file that would
 * replace. The checks run in a fixed order: FollowLinks resolves the links, OthersFileFault looks
 * at whose file was found, and TargetFault then tests the file itself or, when it is missing, its
 * folder. CheckReplaceable does this for a whole list and compares the names with each other.
 * Nothing is held between calls, so an answer tells only how things stood when it was asked.
 */
#include "files/replacement_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/ignoring_case.h"
#include "base/unique_fd.h"
#include "files/file_error.h"
#include "base/file_kind.h"
#include "files/path_names.h"
#include "files/shared_folder_links.h"

namespace zek {

namespace {

Result<void> FaultOfMissingTarget(const std::string& target) {
  struct stat folder {};
  if (stat(FolderOf(target).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) return Fault{"Path not found"};
  // Making a new name needs both write and search rights on the folder. AT_EACCESS asks for the
  // effective user, as open itself would, not the real one.
  if (faccessat(AT_FDCWD, FolderOf(target).c_str(), W_OK | X_OK, AT_EACCESS) != 0) return Fault{FileErrorReason(errno)};
  return {};
}

// Another user's regular file in a shared folder is not written into, by the kernel's rule
// for such files (MayWriteInto); named as the file behind the name.
Result<void> OthersFileFault(const std::string& target) {
  struct stat info {};
  if (lstat(target.c_str(), &info) == 0 && !MayWriteInto(target, info)) return OthersFileRefusal(target);
  return {};
}

}  // namespace

Result<void> TargetFault(const std::string& path, const std::string& target) {
  struct stat info {};
  if (lstat(target.c_str(), &info) != 0) {
    if (errno != ENOENT) return Fault{FileErrorReason(errno)};
    return FaultOfMissingTarget(target);
  }
  // The callers here pass a name whose links were already followed, so a link still standing means
  // the following stopped early, as in a loop of links.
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

std::string FileBehindName(const std::string& path) {
  namespace fs = std::filesystem;
  std::string at = path;
  for (int link = 0; link < 40; ++link) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(at, error))) return at;
    const fs::path target = fs::read_symlink(at, error);
    if (error) return at;
    // A relative link counts from the folder it lies in, not from the working folder: "docs/a"
    // leading to "../b" becomes "docs/../b".
    at = target.is_absolute() ? target.string() : (fs::path(FolderOf(at)) / target).string();
  }
  return at;
}

bool WriteOneFile(const std::string& first, const std::string& second) {
  namespace fs = std::filesystem;
  const fs::path a = FileBehindName(first), b = FileBehindName(second);
  std::error_code error;
  if (fs::exists(a, error) && fs::exists(b, error)) return fs::equivalent(a, b, error);
  // Reached when at least one file is missing, so only folder and name can be compared. Folders
  // that can't be compared count as different.
  if (!fs::equivalent(FolderOf(a.string()), FolderOf(b.string()), error)) return false;
  return EqualIgnoringCase(a.filename().string(), b.filename().string());
}

Result<void> ReplacementFault(const std::string& path) {
  const Result<std::string> target = FollowLinks(path, LinkUse::Writing);
  if (!target) return target.Failure();
  if (Result<void> others = OthersFileFault(*target); !others) return others;
  return TargetFault(path, *target);
}

Result<std::string> ReplaceableTarget(const std::string& path) {
  Result<std::string> target = FollowLinks(path, LinkUse::Writing);
  if (!target) return target;
  if (Result<void> others = OthersFileFault(*target); !others) return others.Failure();
  if (const Result<void> fault = TargetFault(path, *target); !fault)
    return Fault{"Cannot create " + path + ": " + fault.Message()};
  return target;
}

Result<void> CheckReplaceable(std::span<const char* const> names) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (const Result<std::string> target = ReplaceableTarget(names[i]); !target) return target.Failure();
    // Each pair is compared once, the later name against the earlier ones: for three names 1-0,
    // then 2-0 and 2-1.
    for (size_t j = 0; j < i; ++j)
      if (WriteOneFile(names[i], names[j]))
        return Fault{std::string("Cannot create ") + names[i] + ": it is the same file as " + names[j]};
  }
  return {};
}

}  // namespace zek

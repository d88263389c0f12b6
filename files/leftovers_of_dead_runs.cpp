#include "files/leftovers_of_dead_runs.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "files/hidden_files.h"
#include "files/path_names.h"
#include "files/signal_safe_io.h"

namespace zek {

namespace {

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

}  // namespace

std::string BackupBytes(const std::string& target, const std::string& earlier) {
  return NameOf(target) + '\0' + std::to_string(earlier.size()) + '\0' + earlier;
}

void RemoveLeftoversOfDeadRuns(const std::string& folder) {
  // By name as well as by file: a folder removed and another made may get its number.
  static std::vector<std::tuple<dev_t, ino_t, std::string>> done;
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) return;
  const std::tuple<dev_t, ino_t, std::string> seen(info.st_dev, info.st_ino, folder);
  if (std::find(done.begin(), done.end(), seen) != done.end()) return;
  done.push_back(seen);
  std::error_code error;
  std::vector<std::string> backups, others;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    const std::optional<HiddenOwner> owner = ParseHiddenName(name);
    if (!owner || !ProcessIsGone(owner->pid)) continue;
    const std::string path = folder + "/" + name;
    struct stat file {};
    if (lstat(path.c_str(), &file) != 0 || file.st_uid != geteuid()) continue;
    // A folder written whole (folder_replacement.h) that its run did not finish.
    if (S_ISDIR(file.st_mode) && owner->kind != Hidden::Backup) {
      std::filesystem::remove_all(path, error);
      continue;
    }
    if (!S_ISREG(file.st_mode)) continue;
    (owner->kind == Hidden::Backup ? backups : others).push_back(path);
  }
  for (const std::string& backup : backups) PutBack(folder, backup);
  for (const std::string& other : others) unlink(other.c_str());
}

}  // namespace zek

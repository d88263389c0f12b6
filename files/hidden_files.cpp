/*
 * Names and makes the hidden files of a run, so that a later run can tell whose they are.
 * HiddenName writes the process id and the kind into the name, ParseHiddenName reads them back,
 * and MakeHiddenFile creates a file under such a name. The layout is fixed, so the writer and the
 * parser must change together.
 */
#include "files/hidden_files.h"

#include <fcntl.h>
#include <sys/random.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/file_error.h"

namespace zek {

namespace {

constexpr std::string_view kHiddenPrefix = ".zek-logo.";
constexpr size_t kRandomLength = 12;
// 10 + 8 + 1 + 12 + 2 makes 33 characters; the last 2 are a dot and the kind.
constexpr size_t kHiddenLength = kHiddenPrefix.size() + 8 + 1 + kRandomLength + 2;
constexpr std::string_view kNameLetters = "abcdefghijklmnopqrstuvwxyz0123456789";

}  // namespace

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
  // A byte of 40 gives 40 % 36 = 4, the letter e.
  for (const unsigned char byte : random) name += kNameLetters[byte % kNameLetters.size()];
  name += '.';
  name += static_cast<char>(kind);
  return name;
}

std::optional<HiddenOwner> ParseHiddenName(std::string_view name) {
  // The exact length is checked first, which keeps the fixed offsets below within the name.
  if (name.size() != kHiddenLength || name.substr(0, kHiddenPrefix.size()) != kHiddenPrefix) return std::nullopt;
  const std::string_view pid = name.substr(kHiddenPrefix.size(), 8);
  const std::string_view random = name.substr(kHiddenPrefix.size() + 9, kRandomLength);
  if (pid.find_first_not_of("0123456789abcdef") != std::string_view::npos ||
      random.find_first_not_of(kNameLetters) != std::string_view::npos || name[kHiddenPrefix.size() + 8] != '.' ||
      name[name.size() - 2] != '.')
    return std::nullopt;
  const char kind = name.back();
  // A new Hidden kind must be added here too, or its leftovers are not recognised.
  if (kind != 'n' && kind != 'e' && kind != 'b') return std::nullopt;
  // Eight checked hex digits cannot make stoul throw; ffffffff becomes -1, which ProcessIsGone
  // turns down.
  return HiddenOwner{static_cast<pid_t>(std::stoul(std::string(pid), nullptr, 16)), static_cast<Hidden>(kind)};
}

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
    // Closing the descriptor does not remove the file; the caller has to rename or unlink it.
    return HiddenFile{std::move(fd), std::move(name)};
  }
  return Fault{std::strerror(EEXIST)};
}

}  // namespace zek

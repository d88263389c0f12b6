#include "files/shared_folder_links.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <filesystem>

#include "files/path_names.h"

namespace zek {

namespace {

// As many links as the kernel follows in one name before it gives up (ELOOP).
constexpr int kMostLinks = 40;

// Whether `folder` is shared as /tmp is: sticky and writable by everybody.
bool Shared(const struct stat& folder) {
  return (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
}

// Whether the kernel's rule lets the runner follow the link `link`, of owner `owner`.
bool MayFollow(const std::string& link, uid_t owner) {
  if (owner == geteuid()) return true;
  struct stat folder {};
  if (stat(FolderOf(link).c_str(), &folder) != 0) return false;
  return !Shared(folder) || folder.st_uid == owner;
}

std::string Refusal(const std::string& path, const std::string& link, LinkUse use, bool leadsNowhere) {
  if (use == LinkUse::Reading)
    return (link == path ? std::string("it") : link) +
           " is a link that another user made in a shared folder; remove it or name the file it leads to";
  if (leadsNowhere) return link + " is another user's link to a file that is not there; remove it or write elsewhere";
  return link + " is a link that another user made in a shared folder; remove it or write elsewhere";
}

// Appends the parts of `path` to the front of `parts`, in order.
void PutInFront(const std::string& path, std::deque<std::string>& parts) {
  std::deque<std::string> more;
  for (size_t start = 0; start <= path.size();) {
    const size_t slash = std::min(path.find('/', start), path.size());
    if (slash > start) more.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  parts.insert(parts.begin(), more.begin(), more.end());
}

// The first link on the way to the folder `folder` that the rule does not follow, named as
// it was reached (the folder as given, up to it), or nothing. The links are followed as
// the kernel follows them, part by part; once `budget` links are spent the kernel's own
// ELOOP is left to tell.
std::string RefusedOnTheWay(const std::string& folder, int& budget) {
  std::deque<std::string> rest;
  PutInFront(folder, rest);
  std::string at = !folder.empty() && folder[0] == '/' ? "/" : "";
  while (!rest.empty()) {
    const std::string part = std::move(rest.front());
    rest.pop_front();
    if (part == ".") continue;
    const std::string next = at.empty() ? part : at == "/" ? "/" + part : at + "/" + part;
    struct stat info {};
    if (part == ".." || lstat(next.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      at = next;
      continue;
    }
    if (--budget < 0) return {};
    if (!MayFollow(next, info.st_uid)) return next;
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(next, error);
    if (error) return {};
    if (target.is_absolute()) at = "/";
    PutInFront(target.string(), rest);
  }
  return {};
}

}  // namespace

Result<std::string> FollowLinks(const std::string& path, LinkUse use) {
  namespace fs = std::filesystem;
  int budget = kMostLinks;
  if (const size_t slash = path.rfind('/'); slash != std::string::npos)
    if (const std::string link = RefusedOnTheWay(path.substr(0, slash), budget); !link.empty())
      return Fault{Refusal(path, link, use, false)};
  std::string at = path;
  std::string refused;     // the first link of the chain that the rule does not follow
  std::string othersLink;  // the first link of the chain that is not the runner's
  for (int link = 0; link < kMostLinks; ++link) {
    struct stat info {};
    if (lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
    if (refused.empty() && !MayFollow(at, info.st_uid)) refused = at;
    if (othersLink.empty() && info.st_uid != geteuid()) othersLink = at;
    std::error_code error;
    const fs::path target = fs::read_symlink(at, error);
    if (error) break;
    at = target.is_absolute() ? target.string() : (fs::path(FolderOf(at)) / target).string();
    // A link that leads through another user's link to a folder is held to the rule too.
    if (refused.empty())
      if (const size_t slash = at.rfind('/'); slash != std::string::npos)
        if (std::string onTheWay = RefusedOnTheWay(at.substr(0, slash), budget); !onTheWay.empty())
          refused = std::move(onTheWay);
  }
  // Whether the chain leads nowhere is the kernel's to say: a link of /proc (/dev/stdout
  // to a pipe) leads to no name. Such a chain is told as that, whoever's folder it is in.
  struct stat info {};
  if (use == LinkUse::Writing && !othersLink.empty() && stat(path.c_str(), &info) != 0 && errno == ENOENT)
    return Fault{Refusal(path, othersLink, use, true)};
  if (!refused.empty()) return Fault{Refusal(path, refused, use, false)};
  return at;
}

bool MayWriteInto(const std::string& target, const struct stat& file) {
  if (!S_ISREG(file.st_mode) || file.st_uid == geteuid()) return true;
  struct stat folder {};
  if (stat(FolderOf(target).c_str(), &folder) != 0) return true;  // the write itself will tell
  return !Shared(folder) || folder.st_uid == file.st_uid;
}

Fault OthersFileRefusal(const std::string& name) {
  return Fault{name + " is a file that another user made in a shared folder; remove it or write elsewhere"};
}

}  // namespace zek

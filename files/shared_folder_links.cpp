#include "files/shared_folder_links.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "files/path_names.h"

namespace zek {

namespace {

// Whether the kernel's rule lets the runner follow the link `link`, of owner `owner`.
bool MayFollow(const std::string& link, uid_t owner) {
  if (owner == geteuid()) return true;
  struct stat folder {};
  if (stat(FolderOf(link).c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
  return !shared || folder.st_uid == owner;
}

std::string Refusal(const std::string& path, const std::string& link, LinkUse use, bool leadsNowhere) {
  if (use == LinkUse::Reading)
    return (link == path ? std::string("it") : link) +
           " is a link that another user made in a shared folder; remove it or name the file it leads to";
  if (leadsNowhere) return link + " is another user's link to a file that is not there; remove it or write elsewhere";
  return link + " is a link that another user made in a shared folder; remove it or write elsewhere";
}

}  // namespace

Result<std::string> FollowLinks(const std::string& path, LinkUse use) {
  namespace fs = std::filesystem;
  std::string at = path;
  std::string refused;     // the first link of the chain that the rule does not follow
  std::string othersLink;  // the first link of the chain that is not the runner's
  for (int link = 0; link < 40; ++link) {
    struct stat info {};
    if (lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
    if (refused.empty() && !MayFollow(at, info.st_uid)) refused = at;
    if (othersLink.empty() && info.st_uid != geteuid()) othersLink = at;
    std::error_code error;
    const fs::path target = fs::read_symlink(at, error);
    if (error) break;
    at = target.is_absolute() ? target.string() : (fs::path(FolderOf(at)) / target).string();
  }
  // Whether the chain leads nowhere is the kernel's to say: a link of /proc (/dev/stdout
  // to a pipe) leads to no name. Such a chain is told as that, whoever's folder it is in.
  struct stat info {};
  if (use == LinkUse::Writing && !othersLink.empty() && stat(path.c_str(), &info) != 0 && errno == ENOENT)
    return Fault{Refusal(path, othersLink, use, true)};
  if (!refused.empty()) return Fault{Refusal(path, refused, use, false)};
  return at;
}

}  // namespace zek

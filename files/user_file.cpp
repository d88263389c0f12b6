/*
 * Links are resolved first, and the open gets the resolved path, not the user's own.
 */
#include "files/user_file.h"

#include "files/shared_folder_links.h"

namespace zek {

Result<UniqueFd> OpenUserFile(const std::string& path, std::uint64_t largest) {
  const Result<std::string> file = FollowLinks(path, LinkUse::Reading);
  if (!file) return file.Failure();
  return OpenRegularFile(*file, largest);
}

}  // namespace zek

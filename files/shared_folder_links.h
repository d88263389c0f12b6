#pragma once
#include <string>

#include "base/result.h"

namespace zek {

enum class LinkUse { Reading, Writing };

// The name that the chain of symbolic links at `path` ends at (`path` itself when it is
// no link), followed link by link only where the kernel's rule for links in shared
// folders would follow it, whatever the system's own setting: the link's folder is not
// sticky and world-writable (as /tmp is), or the link belongs to the runner or to the
// folder's owner. Otherwise another user could make a run read or overwrite any file
// that the runner may. For writing, a chain that ends at no file is followed, and the
// file made, only when every link of it is the runner's own, as a shell's redirection
// would make it.
//
// The fault names the link that is refused. For writing it is the whole line,
// "ZEK-LOGO.PS is a link that another user made in a shared folder; remove it or write
// elsewhere"; for reading it is a reason, with "it" for `path` itself ("it is a link that
// another user made in a shared folder; remove it or name the file it leads to").
Result<std::string> FollowLinks(const std::string& path, LinkUse use);

}  // namespace zek

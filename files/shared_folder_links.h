#pragma once
#include <sys/stat.h>

#include <string>

#include "base/result.h"

namespace zek {

enum class LinkUse { Reading, Writing };

// The name that the chain of symbolic links at `path` ends at (`path` itself when it is
// no link), followed link by link only where the kernel's rule for links in shared
// folders would follow it, whatever the system's own setting: the link's folder is not
// sticky and world-writable (as /tmp is), or the link belongs to the runner or to the
// folder's owner. Otherwise another user could make a run read or overwrite any file
// that the runner may. The rule holds for every link on the way, the folders' as well as
// the file's own: `-o planted` where "planted" is another user's link in /tmp is refused
// as a link at the file's name is. For writing, a chain that ends at no file is followed,
// and the file made, only when every link of it is the runner's own, as a shell's
// redirection would make it.
//
// The fault names the link that is refused. For writing it is the whole line,
// "ZEK-LOGO.PS is a link that another user made in a shared folder; remove it or write
// elsewhere"; for reading it is a reason, with "it" for `path` itself ("it is a link that
// another user made in a shared folder; remove it or name the file it leads to").
Result<std::string> FollowLinks(const std::string& path, LinkUse use);

// Whether the runner may write into `file`, the regular file found under the name
// `target`, by the kernel's rule for regular files in shared folders, whatever the
// system's own setting: not when it lies in a sticky, world-writable folder and belongs
// neither to the runner nor to the folder's owner. Written into, another user's file there
// would stay theirs, and writable by whoever it lets write, with the runner's contents.
bool MayWriteInto(const std::string& target, const struct stat& file);

// The whole line for a file that MayWriteInto refuses, named as `name`: "ZEK-LOGO.PS is a
// file that another user made in a shared folder; remove it or write elsewhere".
Fault OthersFileRefusal(const std::string& name);

}  // namespace zek

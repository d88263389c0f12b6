#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/result.h"
#include "kit/member_items.h"
#include "logo/logo_options.h"
#include "logo/render.h"

namespace zek {

// The brand kit: every file that a member, a web page and a print shop need, for one
// wording and radius, each named for its use, with a one-page guide and a README that
// say which file to take for what. Each file is one of the logo's renders (RenderLogo)
// of the options that its use asks for, or a package of some (the letterheads); none is
// drawn apart from the logo's one drawing.

inline constexpr const char* KitFolderName = "ZEK-LOGO-KIT";
inline constexpr const char* KitArchiveName = "ZEK-LOGO-KIT.ZIP";

// One file of the kit under its path inside the kit's folder ("svg/ZEK-LOGO-COLOUR.SVG").
struct KitFile {
  std::string Path;
  std::string Bytes;
};

// Whether the modules that make and pack the kit's files can be loaded, and if not why.
Result<void> KitAvailable();

// The kit's files for the wording and radius of `options` (their other values aside),
// made in memory on every core, in the order of their paths' listing in the README; the
// print files take the settings' profile, and the members of the letterheads' packages are
// dated `modified` (seconds since 1970). The first file that cannot be made gives the
// reason, naming it. A member's lines, when given (checked with CheckMemberLines), add
// their own items under member/.
Result<std::vector<KitFile>> MakeKitFiles(const LogoOptions& options, const RenderSettings& settings,
                                          std::int64_t modified, const MemberLines& member = {});

// The same, only of the files whose paths `wanted` takes ("slides/ZEK-SLIDES-DARK.PPTX"):
// those alone are drawn, and the pictures they share.
Result<std::vector<KitFile>> MakeKitFilesOf(const LogoOptions& options, const RenderSettings& settings,
                                            std::int64_t modified, const MemberLines& member,
                                            const std::function<bool(const std::string& path)>& wanted);

// The paths of the kit's files without a member's items, in the order they are made.
std::vector<std::string> KitPaths();

// The paths of the member's items, which a kit holds when a member's lines are given.
std::vector<std::string> KitMemberPaths();

// The kit's files in one ZIP archive, under the kit's folder name, each dated `modified`
// (seconds since 1970), through the ZIP module.
Result<std::string> KitArchive(const std::vector<KitFile>& files, std::int64_t modified);

}  // namespace zek

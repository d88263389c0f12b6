#pragma once
#include <span>
#include <string>

#include "logo/render.h"

namespace zek {

// Makes the chosen files of one run and puts each in the place of its earlier version,
// in the order of AllFileFormats: each rendered in memory and written whole, but the
// PNG, much the largest, streamed to its temporary file as it is compressed. The dialog's
// "Y" and `make` both write their files this way; the caller's FilesReplacedTogether puts
// every earlier file back should one of them fail. A file that cannot be made or written
// throws FatalError naming it: "Cannot write ZEK-LOGO.PNG: REASON". The files go into
// `folder`, the current folder when it is empty.
void MakeLogoFiles(const LogoOptions& options, std::span<const FileFormat> formats, const RenderSettings& settings,
                   const std::string& folder = {}, std::string_view base = DefaultFileBase);

// The name that a file of the logo is written under in `folder`: "ZEK-LOGO.PS" in the
// current folder (empty), "/srv/logos/ZEK-LOGO.PS" in another; `base` in place of
// "ZEK-LOGO" when given.
std::string LogoFilePath(const std::string& folder, FileFormat format, std::string_view base = DefaultFileBase);

}  // namespace zek

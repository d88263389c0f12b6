#pragma once
#include <span>
#include <string>
#include <vector>

#include "logo/render.h"

namespace zek {

// The files of one run: every chosen file rendered in memory first, then each written
// whole in the place of its earlier version, in the order of AllFileFormats. The dialog's
// "Y" and `make` both write their files this way.
struct LogoFile {
  FileFormat Format;
  std::string Bytes;
};

// Renders the chosen files, the PNG, much the slowest, on a thread of its own meanwhile.
// A file that cannot be made throws FatalError: "Cannot write ZEK-LOGO.PNG: REASON".
std::vector<LogoFile> RenderLogoFiles(const LogoOptions& options, std::span<const FileFormat> formats,
                                      const RenderSettings& settings);

// Writes the files in their order, into `folder` (the current folder when empty); the
// caller's FilesReplacedTogether puts every earlier file back should one of them fail.
// Failures throw FatalError naming the file.
void WriteLogoFiles(const std::vector<LogoFile>& files, const std::string& folder = {});

}  // namespace zek

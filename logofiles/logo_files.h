#pragma once
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "logo/render.h"

namespace zek {

// Makes the chosen files of one run and puts each in the place of its earlier version,
// in the order of AllFileFormats: each rendered in memory and written whole, but the
// PNG, much the largest, streamed to its temporary file as it is compressed. The dialog's
// "Y" and `make` both write their files this way; the caller's FilesReplacedTogether puts
// every earlier file back should one of them fail. A file that cannot be made or written
// is the fault, naming it: "Cannot write ZEK-LOGO.PNG: REASON". The files go into
// `folder`, the current folder when it is empty; `base` stands in place of "ZEK-LOGO" in
// their names.
Result<void> MakeLogoFiles(const LogoOptions& options, std::span<const FileFormat> formats,
                           const RenderSettings& settings, const std::string& folder = {},
                           std::string_view base = DefaultFileBase);

// The name that a file of the logo is written under in `folder`: "ZEK-LOGO.PS" in the
// current folder (empty), "/srv/logos/ZEK-LOGO.PS" in another; `base` in place of
// "ZEK-LOGO" when given.
std::string LogoFilePath(const std::string& folder, FileFormat format, std::string_view base = DefaultFileBase);

// Which files a run makes and where: --format, --dpi and --output-dir, which `make` and
// the interactive program's "Y" read and use alike.
struct FileChoice {
  std::vector<FileFormat> Formats = {FileFormat::Ps, FileFormat::Eps};  // in the order of AllFileFormats
  int Dpi = DefaultDpi;
  std::string Folder;  // as given; empty for the current folder
  std::string Base = std::string(DefaultFileBase);  // of the files' names

  bool Has(FileFormat format) const;
  // The name that the file is written under: "ZEK-LOGO.PS", or "/srv/logos/ZEK-LOGO.PS"
  // with a folder, with the base of the names in place of "ZEK-LOGO".
  std::string PathOf(FileFormat format) const;
  std::vector<std::string> Paths() const;
};

// Finds what would stop the chosen files before any is written (CheckReplaceable), its
// fault told as TellingTheFolder tells it.
Result<void> CheckChosenFiles(const FileChoice& choice);

// Makes the chosen files in the folder (MakeLogoFiles), at the choice's dots per inch,
// its fault told as TellingTheFolder tells it; the caller's FilesReplacedTogether puts
// the earlier files back should one fail.
Result<void> WriteChosenFiles(const LogoOptions& options, const FileChoice& choice, RenderSettings settings);

// A fault about files of `choice`, with each of them that it names by its path named as
// the file and the folder apart: "Cannot create ZEK-LOGO.PS in /srv/logos: Permission
// denied", "ZEK-LOGO.PS in /tmp is a link that ...".
Fault TellingTheFolder(const FileChoice& choice, Fault fault);

}  // namespace zek

#pragma once
#include <span>
#include <string>
#include <string_view>

#include "base/result.h"

namespace zek {

// One file of a folder written whole: its path inside the folder, with "/" between the
// subfolders it lies in ("svg/ZEK-LOGO-COLOUR.SVG"), and its bytes.
struct FolderFile {
  std::string Path;
  std::string_view Bytes;
};

// Writes the folder `path` with `files` and nothing else, all or nothing: the folder is
// made whole under a hidden name beside it (hidden_files.h), every file and folder written
// through to the disk, and then put in the place of the earlier folder in one step (the
// two exchanged where the file system can, else the earlier one renamed aside first), and
// the earlier folder removed. A failure on the way (a full disk, too little memory)
// removes what was made and leaves the earlier folder as it was; a run killed on the way
// leaves at most the hidden folder, which the next run in that folder removes.
//
// Only a folder that holds nothing but what the files name (the files and their
// subfolders) is replaced, so that nothing else in it is lost; a name that is a file, a
// symbolic link or anything but a folder is never replaced. Every failure gives a Fault
// naming the folder: "Cannot write ZEK-LOGO-KIT: Disk full",
// "Cannot replace ZEK-LOGO-KIT: it holds notes.txt, which is not one of its files".
// `others` names files that an earlier folder may hold beside them, which go with it (the
// files of a run with other choices).
Result<void> WriteWholeFolder(const std::string& path, std::span<const FolderFile> files,
                              std::span<const std::string> others = {});

}  // namespace zek

#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/option_reader.h"
#include "base/result.h"
#include "logo/render.h"

namespace zek {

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

// The three options on a reader: declared with it, read after its Parse.
class FileChoiceOptions {
 public:
  explicit FileChoiceOptions(OptionReader& reader);

  // The choice, or a fault naming the option: an unknown or empty format, a number of
  // dots per inch out of range, a folder that does not exist.
  Result<FileChoice> Read(const OptionReader& reader) const;
  OptionReader::Id Format() const { return format_; }
  OptionReader::Id Dpi() const { return dpi_; }

 private:
  OptionReader::Id format_, dpi_, folder_;
};

// The help's lines on the three options, as make's help and the program's show them.
extern const char* const FileChoiceHelp;

// Finds what would stop the chosen files before any is written (CheckReplaceable).
void CheckChosenFiles(const FileChoice& choice);

// Makes the chosen files in the folder (MakeLogoFiles), at the choice's dots per inch; the caller's FilesReplacedTogether puts
// the earlier files back should one fail.
void WriteChosenFiles(const LogoOptions& options, const FileChoice& choice, RenderSettings settings);

// Runs `step`, which writes or checks files of `choice`; a FatalError that names one of
// them by its path is thrown again naming the file and the folder apart: "Cannot create
// ZEK-LOGO.PS in /srv/logos: Permission denied".
void TellingTheFolder(const FileChoice& choice, const std::function<void()>& step);

}  // namespace zek

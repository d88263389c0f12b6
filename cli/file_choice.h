#pragma once
#include <string>

#include "app/logo_files.h"
#include "base/result.h"
#include "cli/option_reader.h"

namespace zek {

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

// A fault naming --output-dir unless `folder` is a folder that exists.
Result<void> CheckFolder(const std::string& folder);

// The help's lines on the three options, as make's help and the program's show them.
extern const char* const FileChoiceHelp;

}  // namespace zek

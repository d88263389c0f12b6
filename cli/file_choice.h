#pragma once
#include <string>

#include "logofiles/logo_files.h"
#include "base/result.h"
#include "cli/option_reader.h"

namespace zek {

// The files that --format, --dpi and --output-dir choose on a reader after its Parse, or a
// fault naming the option: an unknown or empty format, a number of dots per inch out of
// range, a folder that does not exist.
Result<FileChoice> ReadFileChoice(const OptionReader& reader);

// A fault naming --output-dir unless `folder` is a folder that exists.
Result<void> CheckFolder(const std::string& folder);

// A fault refusing --icc unless `icc` is empty (the default profile) or a CMYK output
// profile that the print file takes (CheckPrintProfile).
Result<void> CheckProfileOption(const std::string& icc);

// The help's lines on the three options, as make's help and the program's show them.
extern const char* const FileChoiceHelp;

}  // namespace zek

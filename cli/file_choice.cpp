/*
 * Turns the options on which files to write, how finely and where into a FileChoice.
 * ReadFileChoice stops at the first fault, in the order format, resolution, folder, and without
 * --format or --output-dir it leaves that field as a new FileChoice has it. The folder and profile
 * checks are separate functions because commands with other sets of options use them too.
 */
#include "cli/file_choice.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string_view>

#include "logofiles/logo_files.h"
#include "files/file_replacement.h"
#include "logo/render.h"

namespace zek {

// The words here, and those in the refusal in ReadFormats, are written by hand, while the list
// that is accepted comes from AllFileFormats; a new format needs all three.
const char* const FileChoiceHelp =
    "  --format=LIST        the files, a comma-separated choice of ps (ZEK-LOGO.PS),\n"
    "                       eps (ZEK-LOGO.EPS), pdf (ZEK-LOGO.PDF), svg\n"
    "                       (ZEK-LOGO.SVG), png (ZEK-LOGO.PNG), pdfx\n"
    "                       (ZEK-LOGO-CMYK.PDF) and ico (ZEK-LOGO.ICO, the mark\n"
    "                       at 16, 32, 48 and 256 pixels); ps,eps by default\n"
    "  --dpi=N              the PNG's pixels per inch, 10 to 2400 (300)\n"
    "  -o, --output-dir=DIR the folder that the files go to, which must exist (the\n"
    "                       current folder)\n";

namespace {

// The --format list: known words, in any case, parted by commas, none empty; kept in the
// order the files are written.
Result<std::vector<FileFormat>> ReadFormats(const std::string& value) {
  // Words, chosen and AllFileFormats share one index, so the place where a word is found is also
  // that of its format.
  std::vector<std::string_view> words;
  for (const FileFormat format : AllFileFormats) words.push_back(FormatWordOf(format));
  std::vector<bool> chosen(AllFileFormats.size());
  std::string_view rest = value;
  for (;;) {
    const size_t comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    // An empty value, a doubled comma and a trailing one all end here: "ps," leaves nothing after
    // the comma for the second round.
    if (item.empty()) return Refused(Dashed(OptionId::Format) + " has an empty item in \"" + value + "\"");
    const std::optional<size_t> found = FindWord(item, words);
    if (!found)
      return Refused(Dashed(OptionId::Format) + " takes ps, eps, pdf, svg, png, pdfx and ico, not \"" +
                     std::string(item) + "\"");
    chosen[*found] = true;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  // Collecting from the marks drops repeats and the order typed: "png,ps,png" gives two formats,
  // in the order of AllFileFormats.
  std::vector<FileFormat> formats;
  for (size_t i = 0; i < chosen.size(); ++i)
    if (chosen[i]) formats.push_back(AllFileFormats[i]);
  return formats;
}

}  // namespace

Result<void> CheckFolder(const std::string& folder) {
  struct stat info {};
  // Because stat follows symbolic links, a link to a folder passes as a folder.
  if (stat(folder.c_str(), &info) != 0)
    return Refused(Dashed(OptionId::OutputDir) + " takes a folder that exists, not \"" + folder +
                   "\": " + FileErrorReason(errno));
  if (!S_ISDIR(info.st_mode)) return Refused(Dashed(OptionId::OutputDir) + " takes a folder, not \"" + folder + "\"");
  return {};
}

Result<void> CheckProfileOption(const std::string& icc) {
  if (const Result<void> profile = CheckPrintProfile(icc); !profile)
    return Refused(Dashed(OptionId::Icc) + ": " + profile.Message());
  return {};
}

Result<FileChoice> ReadFileChoice(const OptionReader& reader) {
  FileChoice choice;
  if (const std::optional<std::string> value = reader.ValueOf(OptionId::Format)) {
    Result<std::vector<FileFormat>> formats = ReadFormats(*value);
    if (!formats) return formats.Failure();
    choice.Formats = std::move(formats).Value();
  }
  if (Result<void> dpi = ReadInto(reader, OptionId::Dpi, ReadDpi, choice.Dpi); !dpi) return dpi.Failure();
  if (const std::optional<std::string> value = reader.ValueOf(OptionId::OutputDir)) {
    if (Result<void> folder = CheckFolder(*value); !folder) return folder.Failure();
    choice.Folder = *value;
  }
  return choice;
}

}  // namespace zek

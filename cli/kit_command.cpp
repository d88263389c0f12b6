/*
 * Writes the brand kit that a command line asks for. The options are read into a request, the
 * settings, the profile and an archive's target are checked, and only then are the files made in
 * memory and written as one folder or one ZIP archive. ReadKitOptions runs the same parsing for
 * its verdict alone. Notices and warnings go to standard error, so that a successful run leaves
 * just the kit's path on standard output.
 */
#include "cli/kit_command.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <new>
#include <optional>

#include "base/source_date.h"
#include "cli/file_choice.h"
#include "cli/make_command.h"
#include "cli/option_reader.h"
#include "files/file_replacement.h"
#include "files/folder_replacement.h"
#include "kit/kit_files.h"
#include "logo/option_rules.h"
#include "logo/print_size.h"
#include "logo/render.h"

namespace zek {

// Shown by kit's own help and by the program's usage text, which goes straight on with a
// description line, so the closing newline has to stay.
const char* const KitUsage =
    "  zek-logo kit [--language=1|2] [--radius=CM] [--icc=FILE] [--output-dir=DIR]\n"
    "               [--zip] [--name=TEXT [--role=TEXT] [--contact=TEXT]...]\n";

const char* const KitHelp =
    "kit writes the brand kit, every file a member, a web page and a print shop\n"
    "need, as the folder ZEK-LOGO-KIT (or with --zip the archive ZEK-LOGO-KIT.ZIP):\n"
    "the versions as SVG, PDF, EPS and PNG, the print files, a sticker, letterheads\n"
    "and letter and slide templates for office suites, pictures for web pages,\n"
    "posts and video meetings, ZEK-LOGO-GUIDE.PDF, a page on how to use the logo,\n"
    "and README.TXT, which says which file to take for what.\n"
    "  --language=1|2       the wording, as for make (1)\n"
    "  --radius=CM          the radius of the printed files, 0.1 to 10 cm (5)\n"
    "  --icc=FILE           the print shop's CMYK profile for the print files\n"
    "  -o, --output-dir=DIR the folder the kit goes into, which must exist\n"
    "  --zip                one ZIP archive instead of a folder\n"
    "  --name, --role, --contact=TEXT\n"
    "                       your name, role and up to 4 contact lines (--contact once\n"
    "                       a line): your own e-mail signature and business cards,\n"
    "                       in the kit's folder member/\n"
    "  -h, --help           this text\n"
    "The kit is written whole or not at all; an earlier ZEK-LOGO-KIT folder is\n"
    "replaced only when it holds nothing but the kit's files.\n";

namespace {

// What the kit's options ask for. An empty icc stands for the default profile and an empty folder
// for the current one.
struct KitRequest {
  LogoRequest logo;
  std::string icc;
  std::string folder;
  bool zip = false;
  bool help = false;
  MemberLines member;
};

Result<KitRequest> ParseOptions(const std::vector<std::string>& args) {
  using enum OptionId;
  KitRequest request;
  OptionReader reader(UsedByKit);
  if (Result<void> parsed = reader.Parse(args); !parsed) return parsed.Failure();
  request.help = reader.On(Help);
  // Returning here lets --help work beside a bad radius or a missing folder, though a fault found
  // by Parse itself still comes first.
  if (request.help) return request;
  // Both values are read before the loop starts, since the list is built whole; the loop then
  // reports the language's fault ahead of the radius's.
  for (const Result<void>& read : {ReadInto(reader, Language, ReadLanguage, request.logo.Language),
                                   ReadInto(reader, Radius, ReadCentimetres, request.logo.Radius)})
    if (!read) return read.Failure();
  request.icc = reader.ValueOf(Icc).value_or("");
  request.folder = reader.ValueOf(OutputDir).value_or("");
  if (!request.folder.empty())
    if (Result<void> checked = CheckFolder(request.folder); !checked) return checked.Failure();
  request.zip = reader.On(Zip);
  request.member = {reader.ValueOf(MemberName).value_or(""), reader.ValueOf(Role).value_or(""), reader.ValuesOf(Contact)};
  // The lines are checked against the wording's language, so this must come after the language is
  // read. Without member lines there is nothing to check.
  if (request.member.Given())
    if (Result<void> checked = CheckMemberLines(request.member, request.logo.Language); !checked)
      return Refused(checked.Message());
  return request;
}

// Makes the kit's files and writes them, as one archive or one folder, to `path`.
Result<void> WriteKit(const LogoOptions& options, const RenderSettings& settings, std::int64_t modified,
                      const MemberLines& member, bool zip, const std::string& path) {
  // All files are made before the first is written, so a failure in making them leaves an earlier
  // kit as it was.
  const Result<std::vector<KitFile>> files = MakeKitFiles(options, settings, modified, member);
  if (!files) return files.Failure();
  if (zip) {
    const Result<std::string> archive = KitArchive(*files, modified);
    if (!archive) return Fault{"Cannot write " + path + ": " + archive.Message()};
    return WriteWholeFile(path, *archive);
  }
  std::vector<FolderFile> members;
  members.reserve(files->size());
  for (const KitFile& file : *files) members.push_back({file.Path, file.Bytes});
  // An earlier kit with a member's items, or without, is replaced as well.
  return WriteWholeFolder(path, members, KitMemberPaths());
}

}  // namespace

// The verdict covers --output-dir as well, which is looked up on the disk, so it can change when
// the folder does.
Result<void> ReadKitOptions(const std::vector<std::string>& args) {
  if (const Result<KitRequest> request = ParseOptions(args); !request) return request.Failure();
  return {};
}

int RunKitCommand(const std::vector<std::string>& args) {
  const Result<KitRequest> request = ParseOptions(args);
  const std::string help = "zek-logo kit " + Dashed(OptionId::Help);
  // Faults in what the user typed are told together with the help command; faults in the settings,
  // the target or the writing are told without it.
  if (!request) return FaultStatus(request.Failure(), help);
  if (request->help) {
    std::printf("Usage:\n%s\n%s", KitUsage, KitHelp);
    return FlushStandardOutput("");
  }
  // The kit has no --dpi option, so the settings start from the default resolution.
  Result<RenderSettings> settings = FileSettings(DefaultDpi);
  if (!settings) return FaultStatus(settings.Failure());
  settings->OutputProfile = request->icc;
  if (const Result<void> available = KitAvailable(); !available) return FaultStatus(available.Failure());
  if (const Result<void> profile = CheckProfileOption(request->icc); !profile) return FaultStatus(profile.Failure(), help);
  const std::string name = request->zip ? KitArchiveName : KitFolderName;
  // With --output-dir=out and --zip this is out/ZEK-LOGO-KIT.ZIP; without a folder it is the bare
  // name, which lies in the current folder.
  const std::string path =
      request->folder.empty() ? name : (std::filesystem::path(request->folder) / name).string();
  // Asked ahead of the work, so that an archive that may not be replaced is refused before any
  // file is made.
  if (request->zip)
    if (const Result<std::string> replaceable = ReplaceableTarget(path); !replaceable)
      return FaultStatus(replaceable.Failure());

  // From here on the limited options count and not the request: the warnings and the files must
  // speak of the same logo.
  const LimitedOptions limited = LimitRequest(request->logo);
  for (const std::string& notice : limited.Notices) std::fprintf(stderr, "zek-logo: %s\n", notice.c_str());
  for (const std::string& warning : PrintSizeWarnings(limited.Options))
    std::fprintf(stderr, "zek-logo: %s\n", warning.c_str());

  // The archive's members are dated as the files are: SOURCE_DATE_EPOCH's moment, else now.
  std::int64_t modified = std::time(nullptr);
  std::int64_t epoch = 0;
  // Only a valid count replaces the clock's time; an unset or malformed one leaves the present
  // moment.
  if (ReadSourceDateEpoch(epoch) == SourceDate::Valid) modified = epoch;
  // A Result must hold something before the try block, so it starts as a fault that either branch
  // below replaces.
  Result<void> written = Fault{};
  try {
    written = WriteKit(limited.Options, *settings, modified, request->member, request->zip, path);
  } catch (const std::bad_alloc&) {
    // Running out of memory while the kit is made becomes an ordinary fault that names the path;
    // other exceptions pass on to Main.
    written = Fault{"Cannot write " + path + ": out of memory"};
  }
  if (!written) return FaultStatus(written.Failure());
  // Printed only once the kit is in place, so a script can take this line as the finished path.
  std::printf("%s\n", path.c_str());
  return FlushStandardOutput("the kit is written");
}

}  // namespace zek

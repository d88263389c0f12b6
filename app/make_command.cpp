#include "app/make_command.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/option_reader.h"
#include "app/options_dialog.h"
#include "app/program.h"
#include "platform/failure.h"
#include "platform/file_replacement.h"
#include "platform/headless_backend.h"
#include "platform/keys.h"
#include "platform/screen_image.h"
#include "platform/services.h"
#include "platform/source_date.h"
#include "drawing/geometry.h"
#include "postscript/postscript_file.h"

namespace zek {

const char* const MakeUsage =
    "  zek-logo make [--language=1|2] [--colours=bw|colour] [--radius=CM]\n"
    "                [--x=CM] [--y=CM] [--preview=FILE.png] [--no-files]\n";

const char* const MakeHelp =
    "make writes ZEK-LOGO.PS and ZEK-LOGO.EPS without questions, screen or keys,\n"
    "from its options, which are the answers of the interactive program:\n"
    "  --language=1|2       1 KORVALD UNIVERSITY OF FELLAND SCIENCES (the default),\n"
    "                       2 KORVALDS FELLANDSUNIVERSITET\n"
    "  --colours=bw|colour  black/white for a laser printer, or colours (the\n"
    "                       default); also --colors and color\n"
    "  --radius=CM          the radius, 0.1 to 10 cm (5)\n"
    "  --x=CM, --y=CM       the centre, from the left and from the top page edge,\n"
    "                       so that the logo stays on the 21 x 29 cm page (10.5\n"
    "                       and 14.5)\n"
    "  --preview=FILE.png   also the preview as a 640 x 480 PNG: the graphics\n"
    "                       screen as the run leaves it, the page with the logo\n"
    "                       and its report\n"
    "  --no-files           write neither ZEK-LOGO.PS nor ZEK-LOGO.EPS\n"
    "  -h, --help           this text\n"
    "A value follows its option after \"=\" or as the next word (--radius 5); words\n"
    "such as bw may be written in any case. Values out of range are limited as\n"
    "the questions limit them, and each limit is told on standard error. The\n"
    "names of the files written go to standard output. A bad option ends with\n"
    "status 2 before any file is touched; a file that cannot be written, status 1.\n";

namespace {

// The options of one run as given, before the dialog's limits. The defaults make the
// English logo in colours, 5 cm in radius, in the middle of the page.
struct MakeRequest {
  std::string language = "1";
  float colourScheme = 2;
  float radius = 5;
  float x = 10.5f;  // cm from the left page edge
  float y = 14.5f;  // cm from the top page edge
  std::string preview;
  bool files = true;
  bool help = false;
};

// The value of a word option as its place among `words`; a fault names the words.
bool ReadWord(const OptionReader& reader, OptionReader::Id option, const std::vector<std::string_view>& words,
              const char* accepted, size_t& index, std::string& fault) {
  const std::optional<std::string> value = reader.ValueOf(option);
  if (!value) return true;
  if (const std::optional<size_t> found = FindWord(*value, words)) {
    index = *found;
    return true;
  }
  fault = OptionReader::Name(option) + " takes " + accepted + ", not \"" + *value + "\"";
  return false;
}

bool ReadCm(const OptionReader& reader, OptionReader::Id option, float& cm, std::string& fault) {
  const std::optional<std::string> value = reader.ValueOf(option);
  if (!value || ParseNumber(*value, cm)) return true;
  fault = OptionReader::Name(option) + " takes a number of cm, not \"" + *value + "\"";
  return false;
}

// Reads the options; on a fault gives false with `fault` saying what is wrong.
bool ParseOptions(const std::vector<std::string>& args, MakeRequest& request, std::string& fault) {
  OptionReader reader;
  const OptionReader::Id help = reader.Flag("-h,--help");
  const OptionReader::Id language = reader.Value("--language");
  const OptionReader::Id colours = reader.Value("--colours,--colors");
  const OptionReader::Id radius = reader.Value("--radius");
  const OptionReader::Id x = reader.Value("--x");
  const OptionReader::Id y = reader.Value("--y");
  const OptionReader::Id preview = reader.Value("--preview");
  const OptionReader::Id noFiles = reader.Flag("--no-files");
  if (!reader.Parse(args, fault)) return false;
  if (reader.Given(help)) {
    request.help = true;
    return true;
  }
  size_t languageIndex = 0;
  if (!ReadWord(reader, language, {"1", "2"}, "1 or 2", languageIndex, fault)) return false;
  request.language.assign(1, static_cast<char>('1' + languageIndex));
  size_t scheme = 2;
  if (!ReadWord(reader, colours, {"bw", "colour", "color"}, "bw or colour", scheme, fault)) return false;
  request.colourScheme = scheme == 0 ? 1 : 2;
  if (!ReadCm(reader, radius, request.radius, fault) || !ReadCm(reader, x, request.x, fault) ||
      !ReadCm(reader, y, request.y, fault))
    return false;
  request.preview = reader.ValueOf(preview).value_or("");
  request.files = !reader.Given(noFiles);
  return true;
}

// A value after the dialog's limit, told on standard error when the limit changed it.
float Told(const char* name, float given, float kept) {
  if (kept != given)
    std::fprintf(stderr, "zek-logo: %s %g limited to %g\n", name, static_cast<double>(given),
                 static_cast<double>(kept));
  return kept;
}

// The options as the dialog keeps the same answers.
LogoOptions LimitedOptions(const MakeRequest& request, float pageHeight) {
  LogoOptions options;
  SetLanguage(options, request.language);
  options.ColourScheme = LimitColourScheme(request.colourScheme);
  options.Radius = Told("radius", request.radius, LimitRadius(request.radius));
  options.CentreX = Told("x", request.x, LimitToRange(request.x, CentreXRange(options.Radius)));
  const float fromTop = Told("y", request.y, LimitToRange(request.y, CentreYRange(options.Radius, pageHeight)));
  options.CentreY = CentreYFromTop(fromTop, pageHeight);
  return options;
}

// What stops the preview from being written to `path`, found before any file is
// written; "" when nothing does.
std::string PreviewFault(const std::string& path, bool files) {
  if (files)
    for (const char* output : {PostScriptFileName, EpsFileName})
      if (WriteOneFile(path, output)) return std::string("it is ") + output + ", which the run makes";
  return ReplacementFault(path);
}

}  // namespace

int RunMakeCommand(const std::vector<std::string>& args) {
  MakeRequest request;
  std::string fault;
  if (!ParseOptions(args, request, fault)) return CommandLineFault(fault, "zek-logo make --help");
  if (request.help) {
    std::printf("Usage:\n%s\n%s", MakeUsage, MakeHelp);
    return 0;
  }
  std::int64_t epoch = 0;
  if (ReadSourceDateEpoch(epoch) == SourceDate::Malformed) {
    std::fprintf(stderr, "zek-logo: %s is not a count of seconds since 1970: \"%s\"\n", SourceDateEpochName,
                 std::getenv(SourceDateEpochName));
    return 2;
  }

  if (!request.preview.empty()) {
    const std::string previewFault = PreviewFault(request.preview, request.files);
    if (!previewFault.empty())
      return CommandLineFault("cannot write the preview to " + request.preview + ": " + previewFault,
                              "zek-logo make --help");
  }

  // The state of a fresh start-up on the graphics screen, with the answers filled in as
  // the dialog fills them; the screen is as blank as the dialog leaves it.
  ProgramState state;
  state.Options = LimitedOptions(request, PageHeight);
  // The one key ends the page completion's wait; it is not F1, which would open the help.
  HeadlessBackend backend(true, {ScriptStep{keys::Enter}});
  Services services(backend);
  services.SetGraphicsMode();
  try {
    // A preview that fails leaves the earlier pair as it was, like a pair that fails.
    FilesReplacedTogether written;
    RunGeneration(state, services, request.files);
    if (!request.preview.empty()) WritePng(request.preview, GraphicsImage(services.Graphics()));
    written.Complete();
    if (request.files) std::printf("%s\n%s\n", PostScriptFileName, EpsFileName);
    if (!request.preview.empty()) std::printf("%s\n", request.preview.c_str());
  } catch (const ProgramEnd&) {
    std::fprintf(stderr, "zek-logo: the run wanted a key that make cannot give\n");
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zek-logo: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace zek

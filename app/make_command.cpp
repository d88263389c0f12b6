#include "app/make_command.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <set>
#include <string>

#include "app/options_dialog.h"
#include "app/program.h"
#include "platform/failure.h"
#include "platform/file_replacement.h"
#include "platform/headless_backend.h"
#include "platform/keys.h"
#include "platform/screen_image.h"
#include "platform/services.h"
#include "platform/source_date.h"
#include "postscript/postscript_file.h"

namespace zek {

const char* const MakeUsage =
    "  zek-logo make [--language=1|2] [--colours=bw|colour] [--radius=CM] [--x=CM] [--y=CM]\n"
    "                [--preview=FILE.png] [--no-files]\n";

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

bool ParseCm(std::string_view name, std::string_view text, float& value, std::string& fault) {
  if (ParseNumber(text, value)) return true;
  fault = std::string(name) + " takes a number of cm, not \"" + std::string(text) + "\"";
  return false;
}

// Reads the options; on a fault gives false with `fault` saying what is wrong.
bool ParseOptions(const std::vector<std::string_view>& args, MakeRequest& request, std::string& fault) {
  static const std::set<std::string_view> kWithValue = {"--language", "--colours", "--radius",
                                                        "--x",        "--y",       "--preview"};
  std::set<std::string_view> seen;
  for (const std::string_view arg : args) {
    if (arg == "--help") {
      request.help = true;
      return true;
    }
    const size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view{} : arg.substr(equals + 1);
    if (name != "--no-files" && !kWithValue.contains(name)) {
      fault = "unknown option " + std::string(arg);
      return false;
    }
    if (!seen.insert(name).second) {
      fault = std::string(name) + " is given twice";
      return false;
    }
    if (name == "--no-files") {
      if (equals != std::string_view::npos) {
        fault = "--no-files takes no value";
        return false;
      }
      request.files = false;
      continue;
    }
    // A blank value would read as the number 0, as an empty answer does in the dialog;
    // on the command line it is more likely a slip.
    if (value.find_first_not_of(' ') == std::string_view::npos) {
      fault = std::string(name) + " needs a value";
      return false;
    }
    if (name == "--language") {
      if (value != "1" && value != "2") {
        fault = "--language takes 1 or 2";
        return false;
      }
      request.language = value;
    } else if (name == "--colours") {
      if (value != "bw" && value != "colour") {
        fault = "--colours takes bw or colour";
        return false;
      }
      request.colourScheme = value == "bw" ? 1 : 2;
    } else if (name == "--radius") {
      if (!ParseCm(name, value, request.radius, fault)) return false;
    } else if (name == "--x") {
      if (!ParseCm(name, value, request.x, fault)) return false;
    } else if (name == "--y") {
      if (!ParseCm(name, value, request.y, fault)) return false;
    } else {
      request.preview = value;
    }
  }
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

// Whether writing `path` would write `file` (a name of the current folder): the same
// file where both are there, else the same name in the same folder, the letter case
// aside, since some file systems do not tell names apart by it.
bool WritesFile(const std::string& path, const char* file) {
  namespace fs = std::filesystem;
  const fs::path target = FileBehindName(path), output = FileBehindName(file);
  std::error_code error;
  if (fs::exists(target, error) && fs::exists(output, error)) return fs::equivalent(target, output, error);
  const auto folder = [](const fs::path& name) { return name.has_parent_path() ? name.parent_path() : fs::path("."); };
  if (!fs::equivalent(folder(target), folder(output), error)) return false;
  const std::string a = target.filename().string(), b = output.filename().string();
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y)); });
}

// What stops the preview from being written to `path`, found before any file is
// written; "" when nothing does.
std::string PreviewFault(const std::string& path, bool files) {
  if (files)
    for (const char* output : {PostScriptFileName, EpsFileName})
      if (WritesFile(path, output)) return std::string("it is ") + output + ", which the run makes";
  return ReplacementFault(path);
}

int Usage(const std::string& fault) {
  std::fprintf(stderr, "zek-logo: %s\nUsage:\n%s", fault.c_str(), MakeUsage);
  return 2;
}

}  // namespace

int RunMakeCommand(const std::vector<std::string_view>& args) {
  MakeRequest request;
  std::string fault;
  if (!ParseOptions(args, request, fault)) return Usage(fault);
  if (request.help) {
    std::printf("Usage:\n%s", MakeUsage);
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
    if (!previewFault.empty()) {
      std::fprintf(stderr, "zek-logo: cannot write the preview to %s: %s\nTry 'zek-logo make --help'.\n",
                   request.preview.c_str(), previewFault.c_str());
      return 2;
    }
  }

  // The state of a fresh start-up on the graphics screen, with the answers filled in as
  // the dialog fills them; the screen is as blank as the dialog leaves it.
  ProgramState state;
  SetFrameBlock(state.Drawing.Frame);
  state.Options = LimitedOptions(request, state.Drawing.Frame.PageHeight);
  // The one key ends the page completion's wait; it is not F1, which would open the help.
  HeadlessBackend backend(true, {ScriptStep{keys::Enter}});
  Services services(backend);
  services.SetGraphicsMode();
  state.ScreenMode = Services::GraphicsMode;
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

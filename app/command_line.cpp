/*
 * Turns the command line into one run of the program and its exit status. A first word "make"
 * hands the remaining arguments to RunMakeCommand; otherwise Main gathers the options, then builds
 * either a HeadlessBackend fed by the parsed key script or an interactive back end, and RunProgram
 * works on it through a Services. Option faults end with status 2 before a back end is opened. A
 * headless run takes its output files from the state that RunProgram leaves in the services and
 * the back end, so they are written while both still exist.
 */
#include "app/command_line.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/make_command.h"
#include "app/program.h"
#include "platform/failure.h"
#include "platform/headless_backend.h"
#include "platform/interactive.h"
#include "platform/screen_image.h"
#include "platform/source_date.h"

namespace zek {

namespace {

// The usage lines, as the help shows them after its text and a bad command line after
// its fault.
std::string UsageText() {
  // The first piece is made a std::string because MakeUsage is a plain character pointer: a
  // literal and a pointer cannot be added, but a string on the left joins each piece in turn.
  return std::string("Usage:\n"
                     "  zek-logo                 make the ZEK logo interactively, in a window or the terminal\n"
                     "  zek-logo --text          the same on the text screen in the terminal\n") +
         MakeUsage +
         "  zek-logo --headless=graphics|text --keys=SCRIPT\n"
         "           [--screenshot=FILE.png] [--screen-text=FILE.txt] [--tones=FILE.txt]\n"
         "                           run without a display, typing the keys of SCRIPT\n"
         "  zek-logo --help | --version\n";
}

constexpr const char* kHelp =
    "zek-logo draws the round logo of ZEK and writes it as ZEK-LOGO.PS, a one-page\n"
    "PostScript program for any PostScript printer, and ZEK-LOGO.EPS, the same drawing as\n"
    "Encapsulated PostScript for word processors, both in the current folder. It asks for\n"
    "the wording's language, black/white or colours, the radius and the centre on the page,\n"
    "and previews the logo. It also copies a .PS file to a printer on a serial port.\n"
    "\n"
    "make writes the same two files without questions, screen or keys, from its options:\n"
    "  --language=1|2       1 KORVALD UNIVERSITY OF FELLAND SCIENCES (the default),\n"
    "                       2 KORVALDS FELLANDSUNIVERSITET\n"
    "  --colours=bw|colour  black/white for a laser printer, or colours (the default)\n"
    "  --radius=CM          the radius, 0.1 to 10 cm (5)\n"
    "  --x=CM, --y=CM       the centre, from the left and from the top page edge, so that\n"
    "                       the logo stays on the 21 x 29 cm page (10.5 and 14.5)\n"
    "  --preview=FILE.png   also the preview as a 640 x 480 PNG: the graphics screen as\n"
    "                       the run leaves it, the page with the logo and its report\n"
    "  --no-files           write neither ZEK-LOGO.PS nor ZEK-LOGO.EPS\n"
    "Values out of range are limited as the questions limit them, and each limit is told\n"
    "on standard error. The names of the files written go to standard output. A bad option\n"
    "ends with status 2 before any file is touched; a file that cannot be written, status 1.\n"
    "\n"
    "When SOURCE_DATE_EPOCH holds a count of seconds since 1970, the EPS file's creation\n"
    "date is that day in UTC, also in the interactive program, so that the files can be\n"
    "made again byte for byte; otherwise it is today's local date.\n"
    "\n"
    "--headless runs the interactive program without a display: the screens live in\n"
    "memory and the keys come from SCRIPT. When the run ends, for whatever reason,\n"
    "--screenshot writes the screen as a PNG, --screen-text its text and --tones the\n"
    "tones sounded. In a key script, characters stand for themselves; <Enter>, <Esc>,\n"
    "<Backspace>, <F1>..<F10>, <Up>, <Down>, <Left>, <Right>, <PgUp>, <PgDn>, <Home>, <End>\n"
    "for those keys, <lt> for \"<\", <Idle:N> for N polls that find no key. When the script\n"
    "is used up and the program wants another key, the run ends with status 3.\n"
    "\n";

struct Options {
  bool text = false;
  // Without a value the run is interactive. Main checks the word before storing it, so later code
  // may take whatever is not "graphics" as text.
  std::optional<std::string> headless;  // "graphics" or "text"
  std::string keys;
  // An empty name means that the output is not wanted, so "--tones=" with nothing after it writes
  // no file.
  std::string screenshot, screenText, tones;
};

// Matches only when "=" follows the name directly, and leaves `value` alone otherwise. With the
// name "--keys", the argument "--keys=ab" has "=" at index 6 and gives "ab"; "--keys" alone is
// refused by the size test, which also keeps arg[name.size()] inside the argument. "--keys="
// matches with an empty value.
bool TakeValue(std::string_view arg, std::string_view name, std::string& value) {
  if (!arg.starts_with(name) || arg.size() <= name.size() || arg[name.size()] != '=') return false;
  value = std::string(arg.substr(name.size() + 1));
  return true;
}

// Gives the status back so that a caller can report and leave in one return statement.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "zek-logo: %s\n%s", message.c_str(), UsageText().c_str());
  return 2;
}

// Binary mode keeps line ends as they are in `text` on every platform. If the file cannot be
// opened, the stream is already in a failed state, the output does nothing and the result is
// false.
bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// The outputs of a headless run, written however the run ended.
bool WriteHeadlessOutputs(const Options& options, Services& services, const HeadlessBackend& backend) {
  // Collects failures instead of returning at the first, so that one output that cannot be written
  // does not cost the others.
  bool ok = true;
  // The mode at the end of the run decides which screen is captured, whichever one the run was
  // started on.
  const bool graphics = services.Mode() == Services::GraphicsMode;
  // WritePng tells of a failure by throwing, unlike WriteText; catching it here lets the screen
  // text and the tones still be written.
  try {
    if (!options.screenshot.empty())
      WritePng(options.screenshot, graphics ? GraphicsImage(services.Graphics()) : TextImage(services.Text()));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zek-logo: %s\n", e.what());
    ok = false;
  }
  if (!options.screenText.empty() &&
      !WriteText(options.screenText,
                 graphics ? GraphicsScreenText(services.Graphics()) : TextScreenText(services.Text()))) {
    std::fprintf(stderr, "zek-logo: cannot write %s\n", options.screenText.c_str());
    ok = false;
  }
  if (!options.tones.empty()) {
    std::string lines;
    for (const ToneRecord& t : backend.Tones()) {
      char line[64];
      // %g leaves out trailing zeros: 440.0 hertz for 2.5 ticks becomes the line "440 2.5".
      std::snprintf(line, sizeof line, "%g %g\n", t.hertz, t.ticks);
      lines += line;
    }
    if (!WriteText(options.tones, lines)) {
      std::fprintf(stderr, "zek-logo: cannot write %s\n", options.tones.c_str());
      ok = false;
    }
  }
  return ok;
}

// The Services lives only as long as this call, so it is gone before the caller destroys the back
// end that it works on.
int RunWith(Backend& backend, std::string& failure) {
  Services services(backend);
  return RunProgram(services, &failure);
}

}  // namespace

int Main(int argc, char** argv) {
  // "make" counts only as the first word. With nothing after it, argv + 2 equals argv + argc and
  // the list of arguments is empty.
  if (argc > 1 && std::string_view(argv[1]) == "make")
    return RunMakeCommand(std::vector<std::string_view>(argv + 2, argv + argc));
  Options options;
  // Arguments take effect from left to right: "--help --bogus" prints the help and ends with 0,
  // while "--bogus --help" ends with 2. When an option with a value is repeated, the last value
  // stands.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    std::string value;
    if (arg == "--help") {
      std::printf("%s%s", kHelp, UsageText().c_str());
      return 0;
    }
    if (arg == "--version") {
      std::printf("zek-logo %s\n", ZEK_VERSION);
      return 0;
    }
    if (arg == "--text") {
      options.text = true;
    } else if (TakeValue(arg, "--headless", value)) {
      if (value != "graphics" && value != "text") return UsageError("--headless takes graphics or text");
      options.headless = value;
    } else if (TakeValue(arg, "--keys", value)) {
      options.keys = value;
    } else if (TakeValue(arg, "--screenshot", value)) {
      options.screenshot = value;
    } else if (TakeValue(arg, "--screen-text", value)) {
      options.screenText = value;
    } else if (TakeValue(arg, "--tones", value)) {
      options.tones = value;
    } else {
      return UsageError("unknown option " + std::string(arg));
    }
  }

  // Only the verdict on the variable matters here; the number read into `epoch` is not used
  // further in this function.
  std::int64_t epoch = 0;
  // Said before any screen opens, so that the terminal's screen does not hide it.
  if (ReadSourceDateEpoch(epoch) == SourceDate::Malformed)
    std::fprintf(stderr, "zek-logo: %s is not a count of seconds since 1970 (\"%s\"): the files get today's date\n",
                 SourceDateEpochName, std::getenv(SourceDateEpochName));

  // Declared outside the blocks that hold the back ends, so that the message outlives them and can
  // be printed afterwards.
  std::string failure;
  try {
    if (options.headless) {
      std::deque<ScriptStep> script;
      // A bad script is a fault of the command line, with the usage and status 2. Without this
      // inner handler the outer one would catch it, as std::invalid_argument is a std::exception,
      // and give status 1.
      try {
        script = ParseKeyScript(options.keys);
      } catch (const std::invalid_argument& e) {
        return UsageError(e.what());
      }
      // The back end is declared before the Services built on it, and so is destroyed after it.
      HeadlessBackend backend(*options.headless == "graphics", std::move(script));
      Services services(backend);
      const int status = RunProgram(services, &failure);
      // Called whatever the status, so that a run that failed or used up its script still leaves
      // its outputs.
      const bool written = WriteHeadlessOutputs(options, services, backend);
      if (!failure.empty()) std::fprintf(stderr, "zek-logo: %s\n", failure.c_str());
      if (status == HeadlessBackend::ScriptEndedStatus) std::fprintf(stderr, "key script ended\n");
      // An output that could not be written overrides the run's own status: a used-up script with
      // a screenshot that failed gives 1, not ScriptEndedStatus.
      return written ? status : 1;
    }
    // Reached only without --headless. These options are refused rather than ignored, so that
    // nobody waits for a file that an interactive run would not write.
    if (!options.keys.empty() || !options.screenshot.empty() || !options.screenText.empty() || !options.tones.empty())
      return UsageError("--keys, --screenshot, --screen-text and --tones go with --headless");

    std::string reason;
    int status = 1;
    {
      // The inner block sets the back end's lifetime: its closing brace destroys it, and the
      // failure text below is printed only after that.
      std::unique_ptr<Backend> backend = OpenInteractiveBackend(options.text, reason);
      if (!backend) {
        std::fprintf(stderr, "zek-logo: cannot start: %s\n", reason.c_str());
        return 1;
      }
      status = RunWith(*backend, failure);
    }  // the back end restores the terminal here, before anything more is printed
    if (!failure.empty()) std::fprintf(stderr, "zek-logo: %s\n", failure.c_str());
    return status;
  } catch (const std::exception& e) {
    // An exception from an interactive run has already destroyed the back end on its way here, as
    // unwinding leaves the inner block first, so this message too comes after the terminal is
    // restored.
    std::fprintf(stderr, "zek-logo: %s\n", e.what());
    return 1;
  }
}

}  // namespace zek

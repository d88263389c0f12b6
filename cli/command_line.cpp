/*
 * Takes the program from its arguments to its exit status. Run looks at the first word: a
 * command's name hands the remaining words to that command, and a first word starting with a dash,
 * or no word at all, leads to the interactive program. That program works on a Services object
 * over either an in-memory back end fed by a key script or a loaded interactive one. Foreseen
 * failures travel as Result values and become a message and a status at the end, while Main
 * catches the exceptions that are left.
 */
#include "cli/command_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/file_choice.h"
#include "cli/make_command.h"
#include "cli/option_reader.h"
#include "cli/kit_command.h"
#include "cli/serve_command.h"
#include "cli/window_icon.h"
#include "base/failure.h"
#include "base/nearest_word.h"
#include "console/headless_backend.h"
#include "cli/modules.h"
#include "cli/screen_picture.h"
#include "base/source_date.h"
#include "files/file_replacement.h"
#include "files/shared_folder_links.h"

namespace zek {

namespace {

// Large enough for a desktop's task switcher, which scales it down for the title bar.
constexpr int kWindowIconSize = 64;

// The usage lines, which the help shows first.
std::string UsageText() {
  // Starting from a std::string makes each + a concatenation; two literals or character pointers
  // could not be added to each other.
  return std::string("Usage:\n"
                     "  zek-logo                 make the ZEK logo interactively, in a window or the\n"
                     "                           terminal\n"
                     "  zek-logo --text          the same on the text screen in the terminal\n"
                     "  zek-logo [--text] [--format=LIST] [--dpi=N] [--output-dir=DIR]\n"
                     "                           \"Y\" makes those files there, as make does\n") +
         MakeUsage +
         "                           write the files without questions (see below)\n" +
         ServeUsage +
         "                           the logo maker as a web page (see below)\n" +
         KitUsage +
         "                           the brand kit: every file, with a guide (see below)\n"
         "  zek-logo --headless=graphics|text --keys=SCRIPT [--screenshot=FILE.png]\n"
         "           [--screen-text=FILE.txt] [--tones=FILE.txt]\n"
         "                           run without a display, typing the keys of SCRIPT\n"
         "  zek-logo -h | --help | help [make|kit|serve]\n"
         "                           this text, or only that command's part of it\n"
         "  zek-logo -V | --version  the program's version\n";
}

constexpr const char* kAbout =
    "zek-logo draws the round logo of ZEK and writes it as ZEK-LOGO.PS, a\n"
    "one-page PostScript program for any PostScript printer, and ZEK-LOGO.EPS,\n"
    "the same drawing as Encapsulated PostScript for word processors, both in the\n"
    "current folder (or that of --output-dir), and with --format also as PDF, SVG\n"
    "and PNG. It asks for the wording's language, black/white or colours,\n"
    "the radius and the centre on the page, and previews the logo. It also copies\n"
    "a .PS file to a printer on a serial port, or to one of the computer's\n"
    "printers through the print server.\n";

constexpr const char* kMore =
    "When SOURCE_DATE_EPOCH holds a count of seconds since 1970, the EPS file's\n"
    "creation date is that day in UTC, also in the interactive program, and the\n"
    "PDF's is that moment, so that the files can be made again byte for byte;\n"
    "otherwise it is today's local date.\n"
    "\n"
    "COM1 and COM2 are /dev/ttyS0 and /dev/ttyS1, or the devices that ZEK_LOGO_COM1\n"
    "and ZEK_LOGO_COM2 name; a serial printer that takes nothing for 3 seconds, or\n"
    "the whole milliseconds of ZEK_LOGO_SERIAL_TIMEOUT, fails with \"Device\n"
    "timeout\". The computer's printer is the one ZEK_LOGO_PRINTER names, else the\n"
    "default destination of the print server (CUPS_SERVER names another server).\n"
    "\n"
    "--headless runs the interactive program without a display: the screens live\n"
    "in memory and the keys come from SCRIPT. When the run ends, for whatever\n"
    "reason, --screenshot writes the screen as a PNG, --screen-text its text and\n"
    "--tones the tones sounded. In a key script, characters stand for themselves;\n"
    "<Enter>, <Esc>, <Backspace>, <F1>..<F10>, <Up>, <Down>, <Left>, <Right>,\n"
    "<PgUp>, <PgDn>, <Home>, <End> for those keys, <lt> for \"<\", <Idle:N> for\n"
    "N polls that find no key. When the script is used up and the program wants\n"
    "another key, the run ends with status 3.\n";

// The texts go in as arguments and not as the format, so a percent sign in them is printed as it
// stands.
int ShowHelp() {
  std::printf("%s\n%s\n%s\n%s\n%s\n%s", UsageText().c_str(), kAbout, MakeHelp.c_str(), ServeHelp, KitHelp, kMore);
  return FlushStandardOutput("");
}

const std::string kProgramHelp = "zek-logo " + Dashed(OptionId::Help);

// A refusal of the command line as a whole, told as every refusal is.
int UsageError(const std::string& reason) { return FaultStatus(Refused(reason), kProgramHelp); }

// `zek-logo help [make|kit|serve]`.
int RunHelpCommand(const std::vector<std::string>& args, const InteractiveProgram& program) {
  if (args.empty()) return ShowHelp();
  // The index found is what picks the command below, 0 for make, 1 for kit and 2 for serve, so the
  // order of these words and the tests on *topic must change together.
  const std::optional<size_t> topic = FindWord(args.front(), {"make", "kit", "serve"});
  if (!topic) {
    const std::optional<std::string> near = NearestWord(args.front(), {"make", "kit", "serve"});
    return UsageError("help knows make, kit and serve, not \"" + args.front() + "\"" +
                      (near ? "; did you mean " + *near + "?" : ""));
  }
  // Looked at after the topic, so that with two wrong words the unknown topic is the one reported.
  if (args.size() > 1) return UsageError("unexpected word \"" + args[1] + "\"");
  // The command prints its own help through its help option, which keeps a single source for that
  // text.
  if (*topic == 0) return RunMakeCommand({Dashed(OptionId::Help)}, program);
  return *topic == 1 ? RunKitCommand({Dashed(OptionId::Help)}) : RunServeCommand({Dashed(OptionId::Help)});
}

// The interactive program's options once parsed. An empty name in screenshot, screenText or tones
// means that the output is not wanted.
struct Options {
  bool text = false;
  std::optional<std::string> headless;  // "graphics" or "text"
  std::string keys;
  bool keysGiven = false;  // the script may be empty
  std::string screenshot, screenText, tones;
  bool help = false, version = false;
  FileChoice files;
};

Result<Options> ParseOptions(const std::vector<std::string>& args) {
  using enum OptionId;
  Options options;
  OptionReader reader(UsedByProgram);
  // Parse has to come first: the questions below are put to what it has read.
  if (Result<void> parsed = reader.Parse(args); !parsed) return parsed.Failure();
  options.help = reader.On(Help);
  options.version = reader.On(Version);
  options.text = reader.On(Text);
  // The index follows the list, 0 for graphics and 1 for text. Given is asked separately, so that
  // without the option headless stays empty and Run goes on to the interactive back end.
  const Result<size_t> screen = reader.WordOf(Headless, {"graphics", "text"}, "graphics or text", 0);
  if (!screen) return screen.Failure();
  if (reader.Given(Headless)) options.headless = *screen == 0 ? "graphics" : "text";
  options.keys = reader.ValueOf(Keys).value_or("");
  options.keysGiven = reader.Given(Keys);
  options.screenshot = reader.ValueOf(Screenshot).value_or("");
  options.screenText = reader.ValueOf(ScreenText).value_or("");
  options.tones = reader.ValueOf(Tones).value_or("");
  Result<FileChoice> choice = ReadFileChoice(reader);
  if (!choice) return choice.Failure();
  options.files = std::move(choice).Value();
  return options;
}



// The text in place of what `path` held. The name may be a pipe that a reader takes the
// text from (/dev/stdout); opening does not wait for a reader that never comes, which
// fails instead.
Result<void> WriteText(const std::string& path, const std::string& text) {
  const auto fault = [&path](int error) { return Fault{"cannot write " + path + ": " + FileErrorReason(error)}; };
  // Another user's link in a shared folder is not written through (files/shared_folder_links.h).
  const Result<std::string> followed = FollowLinks(path, LinkUse::Writing);
  if (!followed) return followed.Failure();
  // For a pipe that has no reader, O_NONBLOCK makes this fail with ENXIO. O_NOCTTY keeps a
  // terminal named here from becoming the controlling one.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return fault(errno);
  // Nor is another user's file there written into; it is emptied only once it is known
  // to be the runner's to write.
  struct stat info {};
  if (fstat(fd, &info) == 0 && !MayWriteInto(*followed, info)) {
    close(fd);
    return OthersFileRefusal(path);
  }
  // From here on writes may wait: with O_NONBLOCK still set, a full pipe with a slow reader would
  // fail with EAGAIN.
  int error = fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0 ? 0 : errno;
  // Only a regular file has a length to cut; on a pipe or a terminal ftruncate would fail and
  // spoil a good write.
  if (error == 0 && S_ISREG(info.st_mode) && ftruncate(fd, 0) != 0) error = errno;
  // One write may take less than it is offered: of 10000 bytes with 4096 taken, the next round
  // offers the other 5904. An interrupted call is repeated, and a write of 0 bytes counts as EIO
  // so that the loop cannot spin. Empty text skips the loop and leaves a regular file empty.
  for (size_t done = 0; error == 0 && done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) error = n < 0 ? errno : EIO;
    else done += static_cast<size_t>(n);
  }
  // Some file systems report a failed write only at close, so its result counts too, but an
  // earlier error is the one told.
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) return fault(error);
  return {};
}

// The outputs of a headless run, written however the run ended.
bool WriteHeadlessOutputs(const Options& options, Services& services, const HeadlessBackend& backend) {
  bool ok = true;
  // The mode in which the run ended picks the screen to save, not the word given to --headless.
  const bool graphics = services.Mode() == ScreenMode::Graphics;
  // Tells a failure at once and goes on, so that one output that cannot be written does not keep
  // the others from being tried.
  const auto told = [&ok](const Result<void>& written) {
    if (written) return;
    FaultStatus(written.Failure());
    ok = false;
  };
  if (!options.screenshot.empty())
    told(WritePng(options.screenshot, graphics ? GraphicsImage(services.Graphics()) : TextImage(services.Text())));
  if (!options.screenText.empty())
    told(WriteText(options.screenText,
                   graphics ? GraphicsScreenText(services.Graphics()) : TextScreenText(services.Text())));
  if (!options.tones.empty()) {
    std::string lines;
    for (const ToneRecord& t : backend.Tones()) {
      // Two %g numbers take at most 13 characters each, so a line fits well within 64. A tone of
      // 440 hertz and 2.5 ticks gives "440 2.5".
      char line[64];
      std::snprintf(line, sizeof line, "%g %g\n", t.hertz, t.ticks);
      lines += line;
    }
    told(WriteText(options.tones, lines));
  }
  return ok;
}

// The run's exit status, its failure told on standard error.
int StatusTold(const Result<int>& run) { return run ? *run : FaultStatus(run.Failure()); }

// The whole program but for what it did not foresee.
int Run(int argc, char** argv, const InteractiveProgram& program) {
  // Skips the program's name: with argc 3 the list holds argv[1] and argv[2]. With argc 0 the
  // smaller value keeps the start from passing the end.
  const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  if (!args.empty() && args.front() == "make") return RunMakeCommand({args.begin() + 1, args.end()}, program);
  if (!args.empty() && args.front() == "serve") return RunServeCommand({args.begin() + 1, args.end()});
  if (!args.empty() && args.front() == "kit") return RunKitCommand({args.begin() + 1, args.end()});
  if (!args.empty() && args.front() == "help") return RunHelpCommand({args.begin() + 1, args.end()}, program);
  // A first word that is no option names a command: one that is none gets the nearest.
  if (!args.empty() && !args.front().starts_with("-")) {
    // An empty first argument comes here as well, since it does not start with a dash, and is
    // refused as an unknown command.
    const std::optional<std::string> near = NearestWord(args.front(), {"make", "kit", "serve", "help"});
    return UsageError("unknown command \"" + args.front() + "\"" + (near ? "; did you mean " + *near + "?" : ""));
  }
  const Result<Options> parsed = ParseOptions(args);
  // Tried only when the program's own parsing has failed, so options that it accepts itself never
  // draw this hint.
  if (!parsed && AreMakeOptions(args)) {
    std::string words;
    // Each word brings its own leading blank, so the list can follow "make" directly in the
    // message.
    for (const std::string& word : args) words += " " + word;
    return UsageError("make's options come after make: zek-logo make" + words);
  }
  if (!parsed) return FaultStatus(parsed.Failure(), kProgramHelp);
  const Options& options = *parsed;
  // Help goes before version when both are given, and both go before the check that ties the
  // script and output options to --headless.
  if (options.help) return ShowHelp();
  if (options.version) {
    std::printf("zek-logo %s\n", ZEK_VERSION);
    return FlushStandardOutput("");
  }

  // Only the verdict matters here; the count itself is not used in this function.
  std::int64_t epoch = 0;
  // Said before any screen opens, so that the terminal's screen does not hide it.
  if (ReadSourceDateEpoch(epoch) == SourceDate::Malformed)
    std::fprintf(stderr, "zek-logo: %s is not a count of seconds since 1970 (\"%s\"): the files get today's date\n",
                 SourceDateEpochName, std::getenv(SourceDateEpochName));

  if (options.headless) {
    // The script is parsed in full before the back end exists, so a mistake in it is refused
    // before the program has run at all.
    Result<std::deque<ScriptStep>> script = ParseKeyScript(options.keys);
    if (!script) return UsageError(script.Message());
    HeadlessBackend backend(*options.headless == "graphics", std::move(script).Value());
    Services services(backend);
    const Result<int> run = program.Run(services, options.files);
    // Written before the run's failure is told, and while services and the back end still hold the
    // screens and the tones.
    const bool written = WriteHeadlessOutputs(options, services, backend);
    const int status = StatusTold(run);
    if (status == HeadlessBackend::ScriptEndedStatus) std::fprintf(stderr, "key script ended\n");
    // An output that could not be written overrides the run's own status: a run that ends with 3
    // gives 3 when its files are written and 1 when one of them is not.
    return written ? status : 1;
  }
  // Reached only without --headless. The test is on keysGiven and not on the script's text, so
  // that an empty script is refused here too.
  if (options.keysGiven || !options.screenshot.empty() || !options.screenText.empty() || !options.tones.empty())
    return UsageError(Dashed(OptionId::Keys) + ", " + Dashed(OptionId::Screenshot) + ", " +
                      Dashed(OptionId::ScreenText) + " and " + Dashed(OptionId::Tones) + " go with " +
                      Dashed(OptionId::Headless));

  // Declared outside the block so that the outcome outlives the back end. It has a value at the
  // end, because the only other way out of the block returns from the function.
  std::optional<Result<int>> run;
  {
    Result<std::unique_ptr<Backend>> backend =
        LoadInteractiveBackend(options.text, [] { return LogoWindowIcon(kWindowIconSize); });
    if (!backend) return FaultStatus(backend.Failure());
    // Declared after the back end that it refers to, so it is destroyed first.
    Services services(**backend);
    run = program.Run(services, options.files);
  }  // the back end restores the terminal here, before anything more is printed
  return StatusTold(*run);
}

}  // namespace

// An exception leaving Run has already unwound its locals by the time it is caught, so an
// interactive back end has given the terminal back before the message is printed.
int Main(int argc, char** argv, const InteractiveProgram& program) {
  try {
    return Run(argc, argv, program);
  } catch (const std::exception& e) {
    // A failed allocation outside the making of a file, or anything else unforeseen,
    // still ends with a line and a status rather than a crash.
    return FaultStatus(Fault{e.what()});
  }
}

}  // namespace zek

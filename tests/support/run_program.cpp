#include "tests/support/run_program.h"

#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "base/palette.h"

namespace zek::test {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zek-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // A test may have made the folder read-only; give the rights back before removing it.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void ExpectCommandLineFault(const RunResult& run, const std::string& helpCommand) {
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output, "");
  const size_t reasonEnd = run.errors.find('\n');
  EXPECT_EQ(run.errors.rfind("zek-logo: ", 0), 0u) << run.errors;
  EXPECT_EQ(run.errors.substr(reasonEnd + 1), "Try \"" + helpCommand + "\" for the usage.\n") << run.errors;
}

std::vector<std::string> RunResult::Rows() const {
  std::vector<std::string> rows;
  std::stringstream in(screenText);
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  return rows;
}

namespace {

// Starts the program in `folder` in the background, after `command` (a tool and its
// options) when one is given.
pid_t StartProgram(const std::vector<std::string>& args, const std::filesystem::path& folder,
                   const std::vector<std::string>& environment, const std::vector<std::string>& command) {
  const std::filesystem::path errorsFile = folder / ".stderr";
  const std::filesystem::path outputFile = folder / ".stdout";
  // What the test printed so far must not be printed again by the child's freopen.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    std::FILE* err = std::freopen(errorsFile.c_str(), "w", stderr);
    std::FILE* out = std::freopen(outputFile.c_str(), "w", stdout);
    std::FILE* in = std::freopen("/dev/null", "r", stdin);
    (void)err, (void)out, (void)in;
    // The date of the files follows this variable; a test gets it only by asking.
    unsetenv("SOURCE_DATE_EPOCH");
    // Nor does a run reach the machine's print server: unless a test names one, the
    // server is a socket that does not exist, and no printer is chosen in advance.
    const std::string noPrintServer = (folder / ".no-print-server").string();
    setenv("CUPS_SERVER", noPrintServer.c_str(), 1);
    for (const char* name : {"ZEK_LOGO_PRINTER", "LPDEST", "PRINTER"}) unsetenv(name);
    for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) signal(sig, SIG_DFL);
    // The leak checker of a sanitizer build cannot work under a tracer, and says so.
    if (!command.empty()) {
      const char* asan = std::getenv("ASAN_OPTIONS");
      setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
    }
    // The alarm outlives exec: a run that hangs ends by itself instead of outliving the tests.
    alarm(120);
    std::vector<char*> argv;
    std::vector<std::string> words = command;
    words.push_back(ZEK_LOGO_BINARY);
    words.insert(words.end(), args.begin(), args.end());
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

RunResult FinishProgram(pid_t pid, const std::filesystem::path& folder) {
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  RunResult result;
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  result.errors = ReadFile(folder / ".stderr");
  result.output = ReadFile(folder / ".stdout");
  std::filesystem::remove(folder / ".stderr");
  std::filesystem::remove(folder / ".stdout");
  return result;
}

}  // namespace

RunResult RunProgramWith(const std::vector<std::string>& args, const std::filesystem::path& folder,
                         const std::vector<std::string>& environment, const std::vector<std::string>& command) {
  return FinishProgram(StartProgram(args, folder, environment, command), folder);
}

bool HaveStrace() { return std::system("strace -o /dev/null -e trace=none true >/dev/null 2>&1") == 0; }

RunResult RunStoppedAtFsync(const std::vector<std::string>& args, const std::filesystem::path& folder, int nth,
                            int sig) {
  const TempFolder logFolder;
  const std::string log = (logFolder / "strace.log").string();
  const pid_t pid = StartProgram(args, folder, {},
                                 {"strace", "-f", "-qq", "-o", log, "-e", "trace=fsync", "-e",
                                  "inject=fsync:delay_enter=2000000:when=" + std::to_string(nth)});
  // Each line of the log begins with the process id; the line of a call is begun when
  // the call is made, before its delay.
  pid_t program = 0;
  for (int waited = 0; program == 0 && waited < 30000; waited += 10) {
    std::stringstream lines(ReadFile(log));
    int calls = 0;
    for (std::string line; std::getline(lines, line);) {
      if (line.find(" fsync(") != std::string::npos && ++calls == nth) program = std::atoi(line.c_str());
    }
    if (program == 0) usleep(10000);
  }
  if (program > 0) kill(program, sig);
  return FinishProgram(pid, folder);
}

RunResult RunHeadless(const std::string& screen, const std::string& keys, const std::filesystem::path& folder,
                      const std::vector<std::string>& extraArgs, const std::vector<std::string>& environment) {
  const std::filesystem::path out = folder / ".out";
  std::filesystem::create_directories(out);
  std::vector<std::string> args = {"--headless=" + screen, "--keys=" + keys,
                                   "--screenshot=" + (out / "screen.png").string(),
                                   "--screen-text=" + (out / "screen.txt").string(),
                                   "--tones=" + (out / "tones.txt").string()};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  RunResult result = RunProgramWith(args, folder, environment);
  result.screenText = ReadFile(out / "screen.txt");
  if (std::filesystem::exists(out / "screen.png")) result.screenshot = ReadPng(out / "screen.png");
  std::stringstream tones(ReadFile(out / "tones.txt"));
  for (std::string line; std::getline(tones, line);) result.tones.push_back(line);
  std::filesystem::remove_all(out);
  return result;
}

IndexedImage ReadPng(const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) throw std::runtime_error("cannot open " + path.string());
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw std::runtime_error("cannot read " + path.string());
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  IndexedImage image;
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  png_colorp colours = nullptr;
  int count = 0;
  const bool screenPalette = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
                             png_get_PLTE(png, info, &colours, &count) != 0 && count == 16 &&
                             std::equal(colours, colours + 16, Palette.begin(), [](const png_color& a, const Rgb& b) {
                               return a.red == b.r && a.green == b.g && a.blue == b.b;
                             });
  if (!screenPalette) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw std::runtime_error(path.string() + " is not a PNG in the screen's palette");
  }
  // Pictures of four bits a pixel are read one byte a pixel.
  png_set_packing(png);
  png_read_update_info(png, info);
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) png_read_row(png, image.pixels.data() + y * image.width, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

}  // namespace zek::test

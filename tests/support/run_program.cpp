#include "tests/support/run_program.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "platform/palette.h"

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

RunResult RunProgramWith(const std::vector<std::string>& args, const std::filesystem::path& folder,
                         const std::vector<std::string>& environment) {
  const std::filesystem::path errorsFile = folder / ".stderr";
  const std::filesystem::path outputFile = folder / ".stdout";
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
    // The alarm outlives exec: a run that hangs ends by itself instead of outliving the tests.
    alarm(120);
    std::vector<char*> argv;
    std::string binary = ZEK_LOGO_BINARY;
    argv.push_back(binary.data());
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  RunResult result;
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  result.errors = ReadFile(errorsFile);
  result.output = ReadFile(outputFile);
  std::filesystem::remove(errorsFile);
  std::filesystem::remove(outputFile);
  return result;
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

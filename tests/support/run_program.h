#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "canvas/screen_image.h"

namespace zek::test {

// A fresh empty folder under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

struct RunResult {
  int status = -1;
  std::string screenText;           // one row a line
  IndexedImage screenshot;          // palette indices
  std::vector<std::string> tones;   // "hertz ticks" lines
  std::string errors;               // standard error
  std::string output;               // standard output
  std::vector<std::string> Rows() const;  // the screen text split into rows
};

// Runs the built program headless ("graphics" or "text") in `folder` with a key script
// and reads back its status, screen text, screenshot, tones and standard error. Extra
// arguments and environment settings ("NAME=value") may be given. The run reaches no
// print server unless the settings name one in CUPS_SERVER.
RunResult RunHeadless(const std::string& screen, const std::string& keys, const std::filesystem::path& folder,
                      const std::vector<std::string>& extraArgs = {}, const std::vector<std::string>& environment = {});

// Runs the program with the given arguments only; status, standard error and output. A
// `command` (a tool and its options, such as strace) runs the program when given.
RunResult RunProgramWith(const std::vector<std::string>& args, const std::filesystem::path& folder,
                         const std::vector<std::string>& environment = {},
                         const std::vector<std::string>& command = {});

// Whether strace can trace a program here (it is installed, and tracing is allowed).
bool HaveStrace();

// Runs the program as RunProgramWith does, under strace, which holds its `nth` call of
// fsync for two seconds; once the program is there, it is sent `sig`. The status of a
// run ended by a signal is 128 + the signal.
RunResult RunStoppedAtFsync(const std::vector<std::string>& args, const std::filesystem::path& folder, int nth,
                            int sig);

// A refused command line: status 2, nothing on standard output, and on standard error
// one line of reason and one that points to `helpCommand`.
void ExpectCommandLineFault(const RunResult& run, const std::string& helpCommand);

IndexedImage ReadPng(const std::filesystem::path& path);
std::string ReadFile(const std::filesystem::path& path);

}  // namespace zek::test

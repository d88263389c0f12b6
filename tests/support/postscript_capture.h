#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/program_state.h"
#include "platform/services.h"
#include "tests/support/run_program.h"

namespace zek::test {

// Gives drawing code a PostScript file to write into, in a temporary folder, and reads
// it back. Lines() finishes the file; the state's file is closed with the capture.
class PostScriptCapture {
 public:
  // A bare file (no prolog) as the state's output, OutputDevice 1.
  explicit PostScriptCapture(ProgramState& state);
  // The file as a run begins it, prolog and all: the program's own BeginPostScriptFile,
  // run with the temporary folder as the current folder until the capture ends.
  PostScriptCapture(ProgramState& state, Services& services);
  ~PostScriptCapture();
  PostScriptCapture(const PostScriptCapture&) = delete;
  PostScriptCapture& operator=(const PostScriptCapture&) = delete;

  // Every line written so far, without line ends; the file is committed and closed.
  std::vector<std::string> Lines();
  std::filesystem::path Path() const { return folder_ / "ZEK-LOGO.PS"; }

 private:
  ProgramState& state_;
  TempFolder folder_;
  std::filesystem::path previousFolder_;  // empty unless the current folder was changed
};

}  // namespace zek::test

#pragma once
#include <string>
#include <vector>

#include "platform/program_state.h"
#include "tests/support/run_program.h"

namespace zek::test {

// Opens a PostScript file in a temporary folder as the state's output (OutputDevice 1),
// so that drawing code writes into it; Lines() finishes the file and reads it back.
class PostScriptCapture {
 public:
  explicit PostScriptCapture(ProgramState& state);
  // Every line written so far, without line ends. Ends the writing: the state's file is
  // committed and closed (OutputDevice stays as it is).
  std::vector<std::string> Lines();
  // Where the file is written.
  std::string Path() const { return (folder_ / "ZEK-LOGO.PS").string(); }

 private:
  ProgramState& state_;
  TempFolder folder_;
};

// The 39 prolog lines that open every PostScript file.
const std::vector<std::string>& PrologLines();

}  // namespace zek::test

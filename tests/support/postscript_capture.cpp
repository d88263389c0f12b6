/*
 * Points a program state's PostScript output at a file in a temporary folder and reads it back as
 * lines. Lines() commits and closes the file, so the drawing must be done before its first call; a
 * later call only reads the file again.
 */
#include "tests/support/postscript_capture.h"

#include <stdexcept>

#include "postscript/postscript_file.h"

namespace zek::test {

PostScriptCapture::PostScriptCapture(ProgramState& state) : state_(state) {
  state_.PostScript.File = TextFileWriter::Create(Path().string());
  state_.PostScript.OutputDevice = 1;
}

PostScriptCapture::PostScriptCapture(ProgramState& state, Services& services)
    : state_(state), previousFolder_(std::filesystem::current_path()) {
  // Must come before BeginPostScriptFile, so that a file opened under a relative name lands where
  // Path() looks.
  std::filesystem::current_path(folder_.Path());
  BeginPostScriptFile(state_, services);
}

PostScriptCapture::~PostScriptCapture() {
  // The file may have been opened under a relative name: close it where it was opened.
  state_.PostScript.File.reset();
  if (!previousFolder_.empty()) {
    std::error_code ignored;
    std::filesystem::current_path(previousFolder_, ignored);
  }
}

std::vector<std::string> PostScriptCapture::Lines() {
  if (state_.PostScript.File) {
    state_.PostScript.File->Commit();
    state_.PostScript.File.reset();
  }
  const std::string text = ReadFile(Path());
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    // The last line needs its CR LF too; an empty file gives no lines.
    if (end == std::string::npos) throw std::runtime_error("a line of " + Path().string() + " lacks its CR LF");
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace zek::test

// The line input of the interactive program's questions (Services::InputText and
// InputNumber), fed keys as a back end hands them over. The first byte chooses the screen,
// the question's kind and whether Esc leaves it; the rest are keys, a 0 byte and the next
// one an extended key. What must hold: the answer is what the keys typed (printable
// characters up to the line's length, Backspace taking the last back, blanks around it
// trimmed), a number answer is the first line that reads as a finite number, Esc leaves
// only when asked to, and the cursor stays on the screen.
#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "base/failure.h"
#include "base/number_format.h"
#include "console/headless_backend.h"
#include "console/keys.h"
#include "console/services.h"
#include "tests/fuzz/fuzz_check.h"

namespace zek {
namespace {

constexpr size_t kLongestLine = 255;

// The lines that the keys type, each as the line input should give it; `escaped` when an
// Esc leaves the input before the line it is in ends.
struct TypedLines {
  std::vector<std::string> lines;
  bool escaped = false;
};

TypedLines Typed(const std::deque<ScriptStep>& steps, bool escapeLeaves) {
  TypedLines typed;
  std::string line;
  for (const ScriptStep& step : steps) {
    const std::string& key = step.key;
    if (key == "\r") {
      const size_t first = line.find_first_not_of(' ');
      typed.lines.push_back(first == std::string::npos ? "" : line.substr(first, line.find_last_not_of(' ') - first + 1));
      line.clear();
    } else if (key == keys::Esc && escapeLeaves) {
      typed.escaped = true;
      return typed;
    } else if (key == "\b") {
      if (!line.empty()) line.pop_back();
    } else if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 && line.size() < kLongestLine) {
      line += key;
    }
  }
  return typed;
}

// Column Columns + 1 is the end of a full row, which the next character wraps from.
void CheckCursor(const Services& services) {
  ZEK_FUZZ_CHECK(services.CursorRow() >= 1 && services.CursorRow() <= services.Rows() &&
                     services.CursorColumn() >= 1 && services.CursorColumn() <= TextScreen::Columns + 1,
                 std::to_string(services.CursorRow()) + "," + std::to_string(services.CursorColumn()));
}

}  // namespace
}  // namespace zek

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using namespace zek;
  if (size == 0) return 0;
  const bool graphics = data[0] & 1, number = data[0] & 2, escapeLeaves = data[0] & 4;
  std::deque<ScriptStep> steps;
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == 0 && i + 1 < size) {
      steps.push_back({keys::Extended(static_cast<char>(data[++i])), 0});
    } else {
      steps.push_back({std::string(1, static_cast<char>(data[i])), 0});
    }
  }
  const TypedLines typed = Typed(steps, escapeLeaves);
  HeadlessBackend backend(graphics, steps);
  Services services(backend);
  if (graphics) {
    ZEK_FUZZ_CHECK(services.SetGraphicsMode(), "the headless back end has a graphics screen");
  } else {
    services.SetTextMode();
  }
  services.EscapeLeavesInput(escapeLeaves);
  // Some text before the question, so that the line may start anywhere on its row.
  services.Print(std::string(data[0] >> 3, 'Q'));
  const std::string prompt = number ? "RADIUS OF LOGO (0.1 TO 10 CM)" : "ENTER NAME OF *.PS FILE TO PRINT";
  try {
    if (number) {
      const float value = services.InputNumber(prompt);
      // The first line that reads as a number is the answer; the ones before it are asked again.
      size_t line = 0;
      float expected = 0;
      while (line < typed.lines.size() && !ParseNumber(typed.lines[line], expected)) ++line;
      ZEK_FUZZ_CHECK(line < typed.lines.size(), "a number answer without a line that reads as one");
      ZEK_FUZZ_CHECK(std::isfinite(value) && value == expected, typed.lines[line]);
    } else {
      const std::string answer = services.InputText(prompt);
      ZEK_FUZZ_CHECK(!typed.lines.empty() && answer == typed.lines.front(), answer);
    }
    ZEK_FUZZ_CHECK(services.CursorColumn() == 1, "the answer's line is ended");
  } catch (const InputEscaped&) {
    ZEK_FUZZ_CHECK(escapeLeaves && typed.escaped, "Esc left an input that it may not leave");
    float ignored = 0;
    for (const std::string& line : typed.lines)
      ZEK_FUZZ_CHECK(number && !ParseNumber(line, ignored), "Esc left after the line that answers: " + line);
  } catch (const ProgramEnd& end) {
    // The keys ran out before the answer: no line that answers may have been typed.
    ZEK_FUZZ_CHECK(end.status == HeadlessBackend::ScriptEndedStatus, std::to_string(end.status));
    ZEK_FUZZ_CHECK(!typed.escaped, "the input went on past an Esc that leaves it");
    float ignored = 0;
    for (const std::string& line : typed.lines)
      ZEK_FUZZ_CHECK(number && !ParseNumber(line, ignored), "the keys ran out after an answer: " + line);
  }
  CheckCursor(services);
  return 0;
}

// The key script of a headless run (--keys=SCRIPT), read as the program reads it. A script
// that is read gives steps that are each one key or some empty polls within the bound, and
// that, written out again in the script's own spelling, read back as the same steps; one
// that is refused gets a one-line reason.
#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "console/key_script.h"
#include "console/keys.h"
#include "tests/fuzz/fuzz_check.h"

namespace zek {
namespace {

std::string Spelling(const ScriptStep& step) {
  if (step.key.empty()) return "<Idle:" + std::to_string(step.idlePolls) + ">";
  if (step.key == "<") return "<lt>";
  if (step.key.size() == 1) return step.key;
  static const std::pair<std::string, const char*> named[] = {
      {keys::Up, "Up"},     {keys::Down, "Down"}, {keys::Left, "Left"},     {keys::Right, "Right"},
      {keys::PageUp, "PgUp"}, {keys::PageDown, "PgDn"}, {keys::Home, "Home"}, {keys::End, "End"}};
  for (const auto& [key, name] : named)
    if (step.key == key) return std::string("<") + name + ">";
  for (int n = 1; n <= 10; ++n)
    if (step.key == keys::Function(n)) return "<F" + std::to_string(n) + ">";
  fuzz::Broken("a step is a key of the script", __FILE__, __LINE__, "a key that no script spells");
}

}  // namespace
}  // namespace zek

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using namespace zek;
  const Result<std::deque<ScriptStep>> steps = ParseKeyScript(fuzz::Bytes(data, size));
  if (!steps) {
    ZEK_FUZZ_CHECK(fuzz::IsOneLineReason(steps.Message()) && steps.Message().starts_with("key script: "),
                   steps.Message());
    return 0;
  }
  std::string again;
  for (const ScriptStep& step : *steps) {
    ZEK_FUZZ_CHECK(step.key.empty() != (step.idlePolls == 0), "a step is a key or empty polls, not both");
    ZEK_FUZZ_CHECK(step.idlePolls >= 0 && step.idlePolls <= kMostIdlePolls, std::to_string(step.idlePolls));
    again += Spelling(step);
  }
  const Result<std::deque<ScriptStep>> reread = ParseKeyScript(again);
  ZEK_FUZZ_CHECK(reread && *reread == *steps, again);
  return 0;
}

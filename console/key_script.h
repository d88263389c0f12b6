#pragma once
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zek {

// One step of a key script: a key text, or a number of polls that find no key.
struct ScriptStep {
  std::string key;
  long idlePolls = 0;
  bool operator==(const ScriptStep&) const = default;
};

// Reads a key script: characters stand for themselves; <Enter>, <Esc>, <Backspace>,
// <F1>..<F10>, <Up>, <Down>, <Left>, <Right>, <PgUp>, <PgDn>, <Home>, <End> for those
// keys, <lt> for "<", <Idle:N> for N empty polls. Throws std::invalid_argument with a
// message naming the fault for anything else in angle brackets.
std::deque<ScriptStep> ParseKeyScript(std::string_view script);

}  // namespace zek

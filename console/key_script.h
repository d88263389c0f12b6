#pragma once
#include <deque>
#include <string>
#include <string_view>

#include "base/result.h"

namespace zek {

// The most empty polls that one <Idle:N> may ask for.
inline constexpr long kMostIdlePolls = 999'999'999;

// One step of a key script: a key text, or a number of polls that find no key.
struct ScriptStep {
  std::string key;
  long idlePolls = 0;
  bool operator==(const ScriptStep&) const = default;
};

// Reads a key script: characters stand for themselves; <Enter>, <Esc>, <Backspace>,
// <F1>..<F10>, <Up>, <Down>, <Left>, <Right>, <PgUp>, <PgDn>, <Home>, <End> for those
// keys, <lt> for "<", <Idle:N> for N empty polls (N at most kMostIdlePolls); a fault naming what is wrong for
// anything else in angle brackets.
Result<std::deque<ScriptStep>> ParseKeyScript(std::string_view script);

}  // namespace zek

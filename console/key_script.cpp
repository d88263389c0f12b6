/*
 * Reads a key script from left to right into a queue of steps, taking plain characters as they are
 * and looking up names in angle brackets in a table built at the first lookup. The first fault
 * ends the reading, and the steps gathered so far are dropped.
 */
#include "console/key_script.h"

#include <charconv>
#include <map>

#include "console/keys.h"

namespace zek {

namespace {

// std::less<> lets find take a string_view without first making a string of it.
const std::map<std::string, std::string, std::less<>>& NamedKeys() {
  static const std::map<std::string, std::string, std::less<>> names = [] {
    std::map<std::string, std::string, std::less<>> m = {
        {"Enter", keys::Enter}, {"Esc", keys::Esc},       {"Backspace", keys::Backspace},
        {"Up", keys::Up},       {"Down", keys::Down},     {"Left", keys::Left},
        {"Right", keys::Right}, {"PgUp", keys::PageUp},   {"PgDn", keys::PageDown},
        {"Home", keys::Home},   {"End", keys::End},       {"lt", "<"}};
    for (int n = 1; n <= 10; ++n) m["F" + std::to_string(n)] = keys::Function(n);
    return m;
  }();
  return names;
}

}  // namespace

Result<std::deque<ScriptStep>> ParseKeyScript(std::string_view script) {
  std::deque<ScriptStep> steps;
  size_t i = 0;
  while (i < script.size()) {
    if (script[i] != '<') {
      steps.push_back({std::string(1, script[i]), 0});
      ++i;
      continue;
    }
    // The name ends at the first ">" after the "<". Outside such a pair, ">" is an ordinary key.
    const size_t close = script.find('>', i);
    if (close == std::string_view::npos)
      return Fault{"key script: \"<\" without \">\" at position " + std::to_string(i + 1) +
                   " (write <lt> for a \"<\" key)"};
    const std::string_view name = script.substr(i + 1, close - i - 1);
    if (name.starts_with("Idle:")) {
      const std::string_view count = name.substr(5);
      // from_chars would accept a minus sign, so "<Idle:-3>" has to be stopped here.
      const bool digits = !count.empty() && count.find_first_not_of("0123456789") == std::string_view::npos;
      if (!digits) return Fault{"key script: bad idle count in <" + std::string(name) + ">"};
      // from_chars stops at the type's bound instead of overflowing; the bound itself is
      // more polls than any run makes.
      long n = 0;
      const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), n);
      if (error != std::errc{} || end != count.data() + count.size() || n > kMostIdlePolls)
        return Fault{"key script: idle count in <" + std::string(name) + "> is more than " +
                     std::to_string(kMostIdlePolls)};
      // "<Idle:0>" is well formed but adds no step, so a step with an empty key has at least one
      // idle poll.
      if (n > 0) steps.push_back({"", n});
    } else {
      const auto found = NamedKeys().find(name);
      if (found == NamedKeys().end())
        return Fault{"key script: unknown key <" + std::string(name) + ">"};
      steps.push_back({found->second, 0});
    }
    i = close + 1;
  }
  return steps;
}

}  // namespace zek

#include "app/option_reader.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>

#include "base/ignoring_case.h"

namespace zek {

OptionReader::OptionReader() : app_(std::make_unique<CLI::App>()) {
  app_->set_help_flag();
  // Words that name no option are faults of ours, with our wording.
  app_->allow_extras();
}

OptionReader::~OptionReader() = default;

OptionReader::Id OptionReader::Value(const std::string& names, bool mayBeEmpty) {
  // Taking at most one value and keeping every use lets Parse tell "given twice" and "no
  // value" apart from CLI11's own faults.
  Id option = app_->add_option(names)->expected(0, 1)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  values_.push_back(option);
  if (mayBeEmpty) mayBeEmpty_.push_back(option);
  return option;
}

OptionReader::Id OptionReader::Repeated(const std::string& names) {
  Id option = app_->add_option(names)->expected(0, 1)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  repeated_.push_back(option);
  return option;
}

OptionReader::Id OptionReader::Flag(const std::string& names) {
  Id option = app_->add_flag(names)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  flags_.push_back(option);
  return option;
}

Result<void> OptionReader::Parse(const std::vector<std::string>& args) {
  // CLI11 takes the words last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app_->parse(reversed);
  } catch (const CLI::ParseError& e) {
    return Fault{e.what()};
  }
  const std::vector<std::string> extras = app_->remaining();
  if (!extras.empty()) {
    const std::string& word = extras.front();
    return Fault{word.starts_with("-") ? "unknown option " + word : "unexpected word \"" + word + "\""};
  }
  for (const Id option : values_) {
    if (option->count() == 0) continue;
    if (option->count() > 1) {
      return Fault{Name(option) + " is given twice"};
    }
    const std::vector<std::string>& results = option->results();
    // A blank value would read as the number 0, as an empty answer does in the dialog;
    // on the command line it is more likely a slip.
    const bool blank = results.empty() || results.front().find_first_not_of(' ') == std::string::npos;
    if (blank && std::ranges::find(mayBeEmpty_, option) == mayBeEmpty_.end()) {
      return Fault{Name(option) + " needs a value"};
    }
  }
  for (const Id option : repeated_) {
    const std::vector<std::string>& results = option->results();
    const bool blank = std::ranges::any_of(
        results, [](const std::string& value) { return value.find_first_not_of(' ') == std::string::npos; });
    if (results.size() < option->count() || blank) return Fault{Name(option) + " needs a value"};
  }
  for (const Id option : flags_) {
    if (option->count() > 1) {
      return Fault{Name(option) + " is given twice"};
    }
    // A flag given as --flag=VALUE comes with that value; without one, as "true", which
    // is also what CLI11 makes of an empty value (--flag=).
    const auto givenEmpty = [&args](const std::string& name) {
      return std::ranges::find(args, "--" + name + "=") != args.end();
    };
    if (option->count() == 1 && (option->results() != std::vector<std::string>{"true"} ||
                                 std::ranges::any_of(option->get_lnames(), givenEmpty))) {
      return Fault{Name(option) + " takes no value"};
    }
  }
  return {};
}

bool OptionReader::Given(Id option) const { return option->count() > 0; }

std::vector<std::string> OptionReader::ValuesOf(Id option) const {
  // CLI11 took the words last first.
  const std::vector<std::string>& results = option->results();
  return {results.rbegin(), results.rend()};
}

std::optional<std::string> OptionReader::ValueOf(Id option) const {
  if (option->count() == 0) return std::nullopt;
  return option->results().empty() ? std::string() : option->results().front();
}

Result<size_t> OptionReader::WordOf(Id option, const std::vector<std::string_view>& words, const char* accepted,
                                    size_t otherwise) const {
  const std::optional<std::string> value = ValueOf(option);
  if (!value) return otherwise;
  if (const std::optional<size_t> found = FindWord(*value, words)) return *found;
  return Fault{Name(option) + " takes " + accepted + ", not \"" + *value + "\""};
}

std::string OptionReader::Name(Id option) {
  const std::vector<std::string>& names = option->get_lnames();
  return names.empty() ? option->get_name() : "--" + names.front();
}

std::optional<size_t> FindWord(std::string_view word, const std::vector<std::string_view>& words) {
  for (size_t i = 0; i < words.size(); ++i)
    if (EqualIgnoringCase(word, words[i])) return i;
  return std::nullopt;
}

int CommandLineFault(const std::string& fault, const std::string& helpCommand) {
  std::fprintf(stderr, "zek-logo: %s\nTry \"%s\" for the usage.\n", fault.c_str(), helpCommand.c_str());
  return 2;
}

}  // namespace zek

#include "cli/option_reader.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "base/ignoring_case.h"
#include "base/nearest_word.h"
#include "base/fault_line.h"
#include "files/file_replacement.h"
#include "logo/option_rules.h"

namespace zek {

namespace {

// How far an unknown option may be from a known name for the fault to suggest it.
constexpr size_t kSuggestionDistance = 2;

std::string LowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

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
    if (!word.starts_with("-")) return Fault{"unexpected word \"" + word + "\""};
    const std::string option = word.substr(0, word.find('='));
    const std::optional<std::string> near = NearestName(option);
    return Fault{"unknown option " + option + (near ? "; did you mean " + *near + "?" : "")};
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
    if (option->count() == 0) continue;
    // A flag alone is on; given as --flag=VALUE, it takes a flag's value as the web query
    // does. CLI11 makes "true" of an empty value (--flag=), which is no value.
    const auto givenEmpty = [&args](const std::string& name) {
      return std::ranges::find(args, "--" + name + "=") != args.end();
    };
    if (std::ranges::any_of(option->get_lnames(), givenEmpty)) return Fault{Name(option) + " needs a value"};
    const std::string value = option->results().empty() ? std::string("true") : option->results().front();
    const Result<bool> on = ReadFlag(Name(option), value);
    if (!on) return on.Failure();
    if (*on) on_.push_back(option);
  }
  return {};
}

std::optional<std::string> OptionReader::NearestName(const std::string& word) const {
  std::optional<std::string> nearest;
  size_t nearestDistance = kSuggestionDistance + 1;
  for (const std::vector<Id>* options : {&values_, &repeated_, &flags_}) {
    for (const Id option : *options) {
      for (const std::string& name : option->get_lnames()) {
        const size_t distance = EditDistance(LowerCase(word), "--" + LowerCase(name));
        // A name of one or two letters is near every short word; it is suggested only for
        // what differs from it in the letter case or the dashes.
        if (distance < nearestDistance && distance < name.size()) {
          nearest = "--" + name;
          nearestDistance = distance;
        }
      }
    }
  }
  return nearest;
}

bool OptionReader::Given(Id option) const { return option->count() > 0; }

bool OptionReader::On(Id option) const { return std::ranges::find(on_, option) != on_.end(); }

std::vector<std::string> OptionReader::ValuesOf(Id option) const {
  // Parse handed CLI11 the words last first, which it takes from the back: its results
  // are in the order given.
  return option->results();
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
  std::fprintf(stderr, "zek-logo: %s\nTry \"%s\" for the usage.\n", FaultLine(fault).c_str(), helpCommand.c_str());
  return 2;
}

int FailureStatus(const Fault& fault) {
  std::fprintf(stderr, "zek-logo: %s\n", FaultLine(fault.Message).c_str());
  return 1;
}

int FlushStandardOutput(const std::string& done) {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  const int error = errno;
  std::fprintf(stderr, "zek-logo: cannot write to standard output: %s%s\n", FileErrorReason(error).c_str(),
               done.empty() ? "" : ("; " + done).c_str());
  return 1;
}

}  // namespace zek

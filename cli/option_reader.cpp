#include "cli/option_reader.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "base/ignoring_case.h"
#include "base/nearest_word.h"
#include "base/fault_line.h"
#include "base/source_date.h"
#include "files/file_replacement.h"
#include "logo/option_rules.h"

namespace zek {

namespace {

// How far an unknown option may be from a known name for the fault to suggest it.
constexpr size_t kSuggestionDistance = 2;

}  // namespace

OptionReader::OptionReader(OptionUse use) : app_(std::make_unique<CLI::App>()) {
  app_->set_help_flag();
  // Words that name no option are faults of ours, with our wording.
  app_->allow_extras();
  for (const OptionDescription& entry : AllOptions()) {
    if ((entry.Uses & use) == 0) continue;
    std::string names = entry.Short ? std::string("-") + entry.Short + "," : std::string();
    names += Dashed(entry.Id);
    if (!entry.OtherName.empty()) names += ",--" + std::string(entry.OtherName);
    // Taking at most one value and keeping every use lets Parse tell "given twice" and
    // "no value" apart from CLI11's own faults.
    CLI::Option* option = entry.Kind == OptionKind::Flag ? app_->add_flag(names) : app_->add_option(names)->expected(0, 1);
    option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    declared_.emplace_back(entry.Id, option);
  }
}

OptionReader::~OptionReader() = default;

CLI::Option* OptionReader::Declared(OptionId option) const {
  for (const auto& [id, declared] : declared_)
    if (id == option) return declared;
  return nullptr;
}

Result<void> OptionReader::Parse(const std::vector<std::string>& args) {
  // CLI11 takes the words last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app_->parse(reversed);
  } catch (const CLI::ParseError& e) {
    return Refused(e.what());
  }
  const std::vector<std::string> extras = app_->remaining();
  if (!extras.empty()) {
    const std::string& word = extras.front();
    if (!word.starts_with("-")) return Refused("unexpected word \"" + word + "\"", FaultKind::Unknown);
    const std::string option = word.substr(0, word.find('='));
    const std::optional<std::string> near = NearestName(option);
    return Refused("unknown option " + option + (near ? "; did you mean " + *near + "?" : ""), FaultKind::Unknown);
  }
  const auto blank = [](const std::string& value) { return value.find_first_not_of(' ') == std::string::npos; };
  for (const auto& [id, option] : declared_) {
    const OptionDescription& entry = OptionOf(id);
    const std::string name = Dashed(id);
    const std::vector<std::string>& results = option->results();
    if (entry.Kind == OptionKind::Repeated) {
      if (results.size() < option->count() || std::ranges::any_of(results, blank))
        return Refused(name + " needs a value", FaultKind::Missing);
      continue;
    }
    if (option->count() == 0) continue;
    if (option->count() > 1) return Refused(name + " is given twice", FaultKind::Twice);
    if (entry.Kind != OptionKind::Flag) {
      // A blank value would read as the number 0, as an empty answer does in the dialog;
      // on the command line it is more likely a slip.
      if ((results.empty() || blank(results.front())) && !entry.MayBeEmpty)
        return Refused(name + " needs a value", FaultKind::Missing);
      continue;
    }
    // A flag alone is on; given as --flag=VALUE, it takes a flag's value as the web query
    // does. CLI11 makes "true" of an empty value (--flag=), which is no value.
    const auto givenEmpty = [&args](const std::string& long_name) {
      return std::ranges::find(args, "--" + long_name + "=") != args.end();
    };
    if (std::ranges::any_of(option->get_lnames(), givenEmpty)) return Refused(name + " needs a value", FaultKind::Missing);
    const Result<bool> on = ReadFlag(name, results.empty() ? std::string("true") : results.front());
    if (!on) return on.Failure();
    if (*on) on_.push_back(id);
  }
  return {};
}

std::optional<std::string> OptionReader::NearestName(const std::string& word) const {
  std::optional<std::string> nearest;
  size_t nearestDistance = kSuggestionDistance + 1;
  for (const auto& [id, option] : declared_) {
    for (const std::string& name : option->get_lnames()) {
      const size_t distance = EditDistance(LowerCased(word), "--" + LowerCased(name));
      // A name of one or two letters is near every short word; it is suggested only for
      // what differs from it in the letter case or the dashes.
      if (distance < nearestDistance && distance < name.size()) {
        nearest = "--" + name;
        nearestDistance = distance;
      }
    }
  }
  return nearest;
}

bool OptionReader::Given(OptionId option) const {
  const CLI::Option* declared = Declared(option);
  return declared != nullptr && declared->count() > 0;
}

bool OptionReader::On(OptionId option) const { return std::ranges::find(on_, option) != on_.end(); }

std::vector<std::string> OptionReader::ValuesOf(OptionId option) const {
  const CLI::Option* declared = Declared(option);
  if (declared == nullptr) return {};
  // Parse handed CLI11 the words last first, which it takes from the back: its results
  // are in the order given.
  return declared->results();
}

std::optional<std::string> OptionReader::ValueOf(OptionId option) const {
  if (!Given(option)) return std::nullopt;
  const std::vector<std::string>& results = Declared(option)->results();
  return results.empty() ? std::string() : results.front();
}

Result<size_t> OptionReader::WordOf(OptionId option, const std::vector<std::string_view>& words, const char* accepted,
                                    size_t otherwise) const {
  const std::optional<std::string> value = ValueOf(option);
  if (!value) return otherwise;
  if (const std::optional<size_t> found = FindWord(*value, words)) return *found;
  return Refused(Dashed(option) + " takes " + accepted + ", not \"" + *value + "\"");
}

std::optional<size_t> FindWord(std::string_view word, const std::vector<std::string_view>& words) {
  for (size_t i = 0; i < words.size(); ++i)
    if (EqualIgnoringCase(word, words[i])) return i;
  return std::nullopt;
}

int FaultStatus(const Fault& fault, const std::string& helpCommand) {
  std::fprintf(stderr, "zek-logo: %s\n", FaultLine(fault.Message).c_str());
  if (!fault.Refusal()) return 1;
  if (!helpCommand.empty()) std::fprintf(stderr, "Try \"%s\" for the usage.\n", helpCommand.c_str());
  return 2;
}

Fault MalformedSourceDate() {
  return Refused(std::string(SourceDateEpochName) + " is not a count of seconds since 1970: \"" +
                 std::getenv(SourceDateEpochName) + "\"");
}

int FlushStandardOutput(const std::string& done) {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  const int error = errno;
  std::fprintf(stderr, "zek-logo: cannot write to standard output: %s%s\n", FileErrorReason(error).c_str(),
               done.empty() ? "" : ("; " + done).c_str());
  return 1;
}

}  // namespace zek

#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "logo/option_table.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace zek {

// The options of one command, as the option table (logo/option_table.h) gives them, read
// with CLI11: `--name=value` and `--name value`, the other spelling of a name ("--colors"),
// the letter ("-o"), flags. CLI11 splits the words; this class turns what it found into the
// program's own faults, one line each: an unknown option (with the nearest known name,
// when one is near), an option given twice, a value missing or blank, a flag with a value
// that is not a flag's (logo/option_rules.h's ReadFlag).
class OptionReader {
 public:
  // Declares every option of the table that `use` takes.
  explicit OptionReader(OptionUse use);
  ~OptionReader();
  OptionReader(const OptionReader&) = delete;
  OptionReader& operator=(const OptionReader&) = delete;

  // Reads `args` (the words after the command's name); a fault when they are not a
  // well-formed use of the declared options.
  Result<void> Parse(const std::vector<std::string>& args);

  bool Given(OptionId option) const;
  // Whether a flag is on: given alone, or with a value that is yes.
  bool On(OptionId option) const;
  // The value of a value option, or nothing when it was not given.
  std::optional<std::string> ValueOf(OptionId option) const;
  // Every value of a repeated option, in the order given.
  std::vector<std::string> ValuesOf(OptionId option) const;
  // The place among `words` (FindWord) of a word option's value, `otherwise` when it is
  // not given, and a fault naming the `accepted` words when it is none of them.
  Result<size_t> WordOf(OptionId option, const std::vector<std::string_view>& words, const char* accepted,
                        size_t otherwise) const;

 private:
  CLI::Option* Declared(OptionId option) const;
  // The declared long name nearest to `word` ("--colours" for "--colour"), within a few
  // edits and ignoring the letter case, or nothing.
  std::optional<std::string> NearestName(const std::string& word) const;

  std::unique_ptr<CLI::App> app_;
  std::vector<std::pair<OptionId, CLI::Option*>> declared_;
  std::vector<OptionId> on_;  // the flags that are on
};

// The value of `option`, when given, read into `into` by one of the option rules' readers.
template <typename T>
Result<void> ReadInto(const OptionReader& reader, OptionId option,
                      Result<T> (*read)(std::string_view name, std::string_view value), T& into) {
  const std::optional<std::string> value = reader.ValueOf(option);
  if (!value) return {};
  const Result<T> got = read(Dashed(option), *value);
  if (!got) return got.Failure();
  into = *got;
  return {};
}

// The place of `word` in `words`, ignoring the case of letters, or nothing.
std::optional<size_t> FindWord(std::string_view word, const std::vector<std::string_view>& words);

// The one place where a fault ends a command: "zek-logo: FAULT" on standard error. A
// refusal of the user's value gives status 2, after where to read the usage ("Try
// \"zek-logo make --help\" for the usage.") unless `helpCommand` is empty; a failure
// gives status 1.
int FaultStatus(const Fault& fault, const std::string& helpCommand = {});

// The refusal of a SOURCE_DATE_EPOCH that is set but no count of seconds.
Fault MalformedSourceDate();

// Flushes standard output, where a command's answer went, at the command's end: gives 0,
// or 1 with the reason on standard error ("zek-logo: cannot write to standard output:
// Disk full"), followed by what stays done in spite of it when `done` is not empty.
int FlushStandardOutput(const std::string& done);

}  // namespace zek

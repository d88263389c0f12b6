#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace zek {

// The options of one command, read with CLI11: `--name=value` and `--name value`, other
// spellings of a name ("--colours,--colors"), flags. CLI11 splits the words; this class
// turns what it found into the program's own faults, one line each: an unknown option (with
// the nearest known name, when one is near), an option given twice, a value missing or
// blank, a flag with a value that is not a flag's (logo/option_rules.h's ReadFlag).
class OptionReader {
 public:
  using Id = CLI::Option*;

  OptionReader();
  ~OptionReader();
  OptionReader(const OptionReader&) = delete;
  OptionReader& operator=(const OptionReader&) = delete;

  // `names` as CLI11 writes them, comma-separated: "-h,--help", "--colours,--colors".
  // A value option refuses an empty or blank value unless `mayBeEmpty`.
  Id Value(const std::string& names, bool mayBeEmpty = false);
  Id Flag(const std::string& names);
  // A value option that may be given several times, each value kept.
  Id Repeated(const std::string& names);

  // Reads `args` (the words after the command's name); a fault when they are not a
  // well-formed use of the declared options.
  Result<void> Parse(const std::vector<std::string>& args);

  bool Given(Id option) const;
  // Whether a flag is on: given alone, or with a value that is yes.
  bool On(Id option) const;
  // The value of a value option, or nothing when it was not given.
  std::optional<std::string> ValueOf(Id option) const;
  // Every value of a repeated option, in the order given.
  std::vector<std::string> ValuesOf(Id option) const;
  // The place among `words` (FindWord) of a word option's value, `otherwise` when it is
  // not given, and a fault naming the `accepted` words when it is none of them.
  Result<size_t> WordOf(Id option, const std::vector<std::string_view>& words, const char* accepted,
                        size_t otherwise) const;
  // The option's first long name, as the faults name it.
  static std::string Name(Id option);

 private:
  // The declared long name nearest to `word` ("--colours" for "--colour"), within a few
  // edits and ignoring the letter case, or nothing.
  std::optional<std::string> NearestName(const std::string& word) const;

  std::unique_ptr<CLI::App> app_;
  std::vector<Id> values_, flags_, repeated_;
  std::vector<Id> mayBeEmpty_;
  std::vector<Id> on_;  // the flags that are on
};

// The value of `option`, when given, read into `into` by one of the option rules' readers.
template <typename T>
Result<void> ReadInto(const OptionReader& reader, OptionReader::Id option,
                      Result<T> (*read)(std::string_view name, std::string_view value), T& into) {
  const std::optional<std::string> value = reader.ValueOf(option);
  if (!value) return {};
  const Result<T> got = read(OptionReader::Name(option), *value);
  if (!got) return got.Failure();
  into = *got;
  return {};
}

// The place of `word` in `words`, ignoring the case of letters, or nothing.
std::optional<size_t> FindWord(std::string_view word, const std::vector<std::string_view>& words);

// Tells a bad command line: "zek-logo: FAULT" and where to read the usage; gives status 2.
int CommandLineFault(const std::string& fault, const std::string& helpCommand);

// The one place where a fault ends a command: "zek-logo: FAULT" on standard error; gives
// status 1.
int FailureStatus(const Fault& fault);

// Flushes standard output, where a command's answer went, at the command's end: gives 0,
// or 1 with the reason on standard error ("zek-logo: cannot write to standard output:
// Disk full"), followed by what stays done in spite of it when `done` is not empty.
int FlushStandardOutput(const std::string& done);

}  // namespace zek

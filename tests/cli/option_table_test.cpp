// The papers on the options agree with the option table (logo/option_table.h): the help
// of each command, the man page's synopsis and options, and the bash completion name
// exactly the options that the command takes, and the completion offers the table's words.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "logo/option_table.h"
#include "tests/support/run_program.h"

namespace zek::test {
namespace {

using Names = std::set<std::string>;

struct Command {
  const char* name;  // as the help and the man page call it; "" for the program itself
  OptionUse use;
};
constexpr Command kCommands[] = {{"", UsedByProgram}, {"make", UsedByMake}, {"kit", UsedByKit}, {"serve", UsedByServe}};

// The long names of what `use` takes, both spellings, with "--".
Names TableNames(OptionUse use, bool otherNames = true) {
  Names names;
  for (const OptionDescription& entry : AllOptions()) {
    if ((entry.Uses & use) == 0) continue;
    names.insert("--" + std::string(entry.Name));
    if (otherNames && !entry.OtherName.empty()) names.insert("--" + std::string(entry.OtherName));
  }
  return names;
}

// Every "--name" in `text`, with "\-" read as "-".
Names LongNames(std::string text) {
  text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
  Names names;
  const std::regex name(R"((^|[^-a-z])(--[a-z]([a-z-]*[a-z])?))");
  for (std::sregex_iterator i(text.begin(), text.end(), name), end; i != end; ++i) names.insert((*i)[2]);
  return names;
}

std::string Listed(const Names& names) {
  std::string text;
  for (const std::string& name : names) text += name + " ";
  return text;
}

// The help of each command names its options, and no other.
TEST(OptionTable, EachCommandsHelpNamesItsOptions) {
  TempFolder folder;
  for (const Command& command : kCommands) {
    if (command.use == UsedByProgram) continue;
    SCOPED_TRACE(command.name);
    const RunResult help = RunProgramWith({command.name, "--help"}, folder.Path());
    ASSERT_EQ(help.status, 0);
    EXPECT_EQ(Listed(LongNames(help.output)), Listed(TableNames(command.use)));
    for (const OptionDescription& entry : AllOptions()) {
      if ((entry.Uses & command.use) == 0 || !entry.Short) continue;
      EXPECT_NE(help.output.find(std::string("  -") + entry.Short + ", --" + std::string(entry.Name)), std::string::npos)
          << entry.Name;
    }
  }
  // The program's help holds every command's, and the usage lines of the program itself
  // name the options that it takes.
  const RunResult help = RunProgramWith({"--help"}, folder.Path());
  Names all;
  for (const Command& command : kCommands) all.merge(TableNames(command.use));
  EXPECT_EQ(Listed(LongNames(help.output)), Listed(all));
  const std::string usage = help.output.substr(0, help.output.find("\n\n"));
  std::string own;
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("  zek-logo -") || line.starts_with("  zek-logo [") || line.starts_with("           ["))
      own += line + "\n";
  EXPECT_EQ(Listed(LongNames(own)), Listed(TableNames(UsedByProgram)));
}

// The man page's section of a command's options, from its heading to the next.
std::string ManSection(const std::string& page, const std::string& heading) {
  const size_t start = page.find(".SS \"" + heading + "\"\n");
  if (start == std::string::npos) return "";
  const size_t end = page.find("\n.S", start + 1);
  return page.substr(start, end - start);
}

// The heads of the items of a man page's part: the lines after .TP and .TQ.
std::string ItemHeads(const std::string& part) {
  std::string heads;
  std::istringstream lines(part);
  bool head = false;
  for (std::string line; std::getline(lines, line);) {
    if (head) heads += line + "\n";
    head = line == ".TP" || line == ".TQ";
  }
  return heads;
}

// The options of a synopsis: its .OP and .BI lines up to .YS.
std::string Synopsis(const std::string& page, const std::string& command) {
  const size_t start = page.find(command.empty() ? ".SY zek\\-logo\n" : ".SY \"zek\\-logo " + command + "\"\n");
  if (start == std::string::npos) return "";
  return page.substr(start, page.find(".YS", start) - start);
}

TEST(OptionTable, TheManPageDescribesEachCommandsOptions) {
  const std::string page = ReadFile(std::string(ZEK_SOURCE_DIR) + "/packaging/zek-logo.1.in");
  const struct {
    const char* sections[2];
    OptionUse use;
  } cases[] = {
      {{"Options of the interactive program", "Options of headless runs"}, UsedByProgram},
      {{"Options of make", nullptr}, UsedByMake},
      {{"Options of kit", nullptr}, UsedByKit},
      {{"Options of serve", nullptr}, UsedByServe},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sections[0]);
    std::string heads;
    for (const char* section : c.sections)
      if (section) heads += ItemHeads(ManSection(page, section));
    EXPECT_EQ(Listed(LongNames(heads)), Listed(TableNames(c.use)));
  }
  // The synopsis of each command shows its options but the help; the program's first
  // and its headless run's together show the program's.
  for (const Command& command : kCommands) {
    SCOPED_TRACE(command.name);
    std::string synopsis = Synopsis(page, command.name);
    if (command.use == UsedByProgram) {
      const size_t headless = page.find(".SY zek\\-logo\n.BI \\-\\-headless");
      ASSERT_NE(headless, std::string::npos);
      synopsis += page.substr(headless, page.find(".YS", headless) - headless);
      synopsis += page.substr(page.find(".BR \\-h \" | \" \\-\\-help"), 80);
      synopsis += page.substr(page.find(".BR \\-V \" | \" \\-\\-version"), 80);
    }
    Names expected = TableNames(command.use, false);
    if (command.use != UsedByProgram) expected.erase("--help");
    EXPECT_EQ(Listed(LongNames(synopsis)), Listed(expected));
  }
}

// The completion's list of options for each command, and the words it offers for a value.
TEST(OptionTable, TheCompletionOffersEachCommandsOptionsAndWords) {
  const std::string script = ReadFile(std::string(ZEK_SOURCE_DIR) + "/packaging/zek-logo.bash-completion");
  for (const Command& command : kCommands) {
    SCOPED_TRACE(command.name);
    const std::string arm = command.use == UsedByProgram ? "        '')" : std::string("        ") + command.name + ")";
    const size_t start = script.find(arm + "\n");
    ASSERT_NE(start, std::string::npos);
    const size_t list = script.find("options='", start);
    ASSERT_NE(list, std::string::npos);
    const std::string offered = script.substr(list + 9, script.find('\'', list + 9) - list - 9);
    Names words, expected;
    std::istringstream split(offered);
    for (std::string word; split >> word;) words.insert(word);
    for (const OptionDescription& entry : AllOptions()) {
      if ((entry.Uses & command.use) == 0) continue;
      const std::string value = entry.Kind == OptionKind::Flag ? "" : "=";
      expected.insert("--" + std::string(entry.Name) + value);
      if (!entry.OtherName.empty()) expected.insert("--" + std::string(entry.OtherName) + value);
      if (entry.Short) expected.insert(std::string("-") + entry.Short);
    }
    EXPECT_EQ(Listed(words), Listed(expected));
  }
  // Every option that takes a value has its arm in the case of the word before: its words,
  // a file, or nothing to offer.
  const std::string arms = script.substr(script.find("case $prev in"), script.find("esac") - script.find("case $prev in"));
  for (const OptionDescription& entry : AllOptions()) {
    if (entry.Kind == OptionKind::Flag || entry.Uses == UsedByQuery) continue;
    SCOPED_TRACE(entry.Name);
    const std::regex arm("(^ *|\\| )--" + std::string(entry.Name) + "( \\||\\))");
    std::istringstream lines(arms);
    std::string found;
    for (std::string line; std::getline(lines, line);)
      if (std::regex_search(line, arm)) found = line;
    ASSERT_FALSE(found.empty());
    if (entry.Kind == OptionKind::List) continue;  // completed item by item below the arm
    const size_t words = found.find("compgen -W '");
    if (entry.Choices.empty()) {
      EXPECT_EQ(words, std::string::npos) << found;
    } else {
      ASSERT_NE(words, std::string::npos) << found;
      EXPECT_EQ(found.substr(words + 12, found.find('\'', words + 12) - words - 12), entry.Choices);
    }
  }
  EXPECT_NE(script.find(std::string("for format in ") + std::string(OptionOf(OptionId::Format).Choices) + "; do"),
            std::string::npos);
}

}  // namespace
}  // namespace zek::test

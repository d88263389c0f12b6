#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "logo/option_rules.h"

namespace zek {

// Every option that the program takes, described once: the logo's (language, radius, ...),
// which `make`, `kit`, the web query and the page's form share, and the shell's own
// (the interactive program's, the headless run's, serve's). The command line's readers,
// the query, the help, the man page and the completion are made from this table or
// checked against it; an option's name is written here and nowhere else in the program.
enum class OptionId {
  Help, Version, Text, Headless, Keys, Screenshot, ScreenText, Tones,
  Language, Colours, Mark, Radius, X, Y, Paper, Format, Dpi, Pixels, Background, Name, Bleed, Spot, Icc,
  WholePage, OutputDir, Preview, NoFiles, Zip, MemberName, Role, Contact, Inline,
  Listen, Threads, MaxDpi, MaxConnections, AllowHost, TrustProxy,
};

// What an option's value is. A flag is on alone, or takes a flag's value (ReadFlag); a
// repeated option may be given several times, each value kept.
enum class OptionKind { Flag, Word, Decimal, Whole, Text, List, Repeated };

// Where an option is taken: the interactive program's command line, a command's, the
// web query (and with it the page's form).
enum OptionUse : std::uint8_t { UsedByProgram = 1, UsedByMake = 2, UsedByKit = 4, UsedByServe = 8, UsedByQuery = 16 };

struct OptionDescription {
  OptionId Id;
  std::string_view Name;       // the query's name, and the command line's after "--"
  std::string_view OtherName;  // another spelling of it ("colors"), or empty
  char Short;                  // the one-letter name after "-" ('o'), or 0
  OptionKind Kind;
  std::uint8_t Uses;           // OptionUse bits
  std::string_view Choices;    // the words it takes, or offers for completion, by spaces
  double Low, High;            // the range of a number (both 0: none)
  std::string_view Default;    // as the help says it, or empty
  std::string_view Unit;       // of a number: "cm", "mm", "dpi", "pixels"
  std::string_view Value;      // what the usage writes for the value ("CM", "LIST")
  std::string_view Help;       // one line
  std::string_view Label;      // the page's label (English, translated by po/), or empty
  bool MayBeEmpty = false;     // a value option that takes an empty value (a key script)
};

// The table, in the order in which the help lists the options.
std::span<const OptionDescription> AllOptions();
const OptionDescription& OptionOf(OptionId option);

// The option's name as the command line writes it ("--radius") and as the query does
// ("radius").
std::string Dashed(OptionId option);
std::string_view QueryName(OptionId option);

// The option that the query calls `name` (either spelling), or nothing.
std::optional<OptionId> QueryOption(std::string_view name);

// The rules between options, for the command line and the query alike: --pixels and --dpi
// exclude each other, so do --no-files and --format, and a version is refused on a
// ground where it does not show (CheckGround). `given` says whether an option was given
// (a flag: whether it is on), `logo` holds the values read; each clash names the option
// that it is told by, and names the options as `style` writes them.
enum class NameStyle { CommandLine, Query };
struct OptionClash {
  OptionId Option;
  std::string Reason;
};
std::vector<OptionClash> OptionClashes(const std::function<bool(OptionId)>& given, const LogoRequest& logo,
                                       NameStyle style);

}  // namespace zek

/*
 * Holds the fixed descriptions of the command-line and web options and answers questions about
 * them. The rows sit in one constexpr array indexed by the option's number, so OptionOf is a plain
 * array access, and the dashed and the query spelling are both taken from the row it returns.
 * QueryOption goes the other way, from a spelling to an option, by searching the rows.
 * OptionClashes builds on these: it takes what the caller has already read and reports the
 * combinations that cannot stand together. The table is constant, and no state is kept between
 * calls.
 */
#include "logo/option_table.h"

#include <algorithm>

#include "logo/option_rules.h"
#include "printfile/pdfx_file.h"

namespace zek {

namespace {

using enum OptionId;
// OptionId already brings in an enumerator called Text, so the kind of that name gets no short
// form here and the rows spell it OptionKind::Text. A bare Text in the kind's column would be an
// OptionId and would not compile.
constexpr OptionKind Flag = OptionKind::Flag, Word = OptionKind::Word, Decimal = OptionKind::Decimal,
                     Whole = OptionKind::Whole, List = OptionKind::List, Repeated = OptionKind::Repeated;
// Single bits, to be joined with |: kMake | kKit | kQuery is 2 + 4 + 16 = 22. The joined value is
// an int, which the row's braces accept as a uint8_t because it is a constant that fits; all five
// together make 31.
constexpr std::uint8_t kProgram = UsedByProgram, kMake = UsedByMake, kKit = UsedByKit, kServe = UsedByServe,
                       kQuery = UsedByQuery;

// Name, other spelling, letter, kind, where taken, choices, range, default, unit, the
// usage's value, one line of help, the page's label.
constexpr OptionDescription kOptions[] = {
    {Help, "help", "", 'h', Flag, kProgram | kMake | kKit | kServe, "", 0, 0, "", "", "", "show the help", ""},
    {Version, "version", "", 'V', Flag, kProgram, "", 0, 0, "", "", "", "show the program's version", ""},
    {Text, "text", "", 0, Flag, kProgram, "", 0, 0, "", "", "", "run on the text screen in the terminal", ""},
    {Headless, "headless", "", 0, Word, kProgram, "graphics text", 0, 0, "", "", "graphics|text",
     "run without a display, on the graphics or the text screen in memory", ""},
    {Keys, "keys", "", 0, OptionKind::Text, kProgram, "", 0, 0, "", "", "SCRIPT", "the keys that a headless run types",
     "", true},
    {Screenshot, "screenshot", "", 0, OptionKind::Text, kProgram, "", 0, 0, "", "", "FILE.png",
     "the headless run's screen as a PNG", ""},
    {ScreenText, "screen-text", "", 0, OptionKind::Text, kProgram, "", 0, 0, "", "", "FILE.txt",
     "the headless run's screen as text", ""},
    {Tones, "tones", "", 0, OptionKind::Text, kProgram, "", 0, 0, "", "", "FILE.txt",
     "the tones that the headless run sounded", ""},
    {Language, "language", "", 0, Word, kMake | kKit | kQuery, "1 2 en nb", 0, 0, "1", "", "1|2",
     "the wording: 1 or en in English, 2 or nb in Bokmal", "Wording"},
    {Colours, "colours", "colors", 0, Word, kMake | kQuery, "bw colour black white reversed", 0, 0, "colour", "",
     "bw|colour|black|white|reversed", "the version: grey levels, colours, one black ink, white, reversed", "Version"},
    {Mark, "mark", "", 0, Flag, kMake | kQuery, "", 0, 0, "", "", "", "the monogram and the emblem alone",
     "The mark alone"},
    {Radius, "radius", "", 0, Decimal, kMake | kKit | kQuery, "", MinimumRadius, MaximumRadius, "5", "cm", "CM",
     "the logo's radius", "Radius"},
    {X, "x", "", 0, Decimal, kMake | kQuery, "", 0, 0, "10.5", "cm", "CM", "the centre from the left page edge",
     "Centre from the left edge"},
    {Y, "y", "", 0, Decimal, kMake | kQuery, "", 0, 0, "14.5", "cm", "CM", "the centre from the top page edge",
     "Centre from the top edge"},
    {Paper, "paper", "", 0, Word, kMake | kQuery, "a4 letter", 0, 0, "original", "", "a4|letter",
     "the paper that the PostScript page names and the centre is kept on", "Paper"},
    {Format, "format", "", 0, List, kProgram | kMake, "ps eps pdf svg png pdfx ico", 0, 0, "ps,eps", "", "LIST",
     "the files to write, a comma-separated list", ""},
    {Dpi, "dpi", "", 0, Whole, kProgram | kMake | kQuery, "", MinimumDpi, MaximumDpi, "300", "dpi", "N",
     "the PNG's pixels per inch", "PNG resolution"},
    {Pixels, "pixels", "", 0, OptionKind::Text, kMake | kQuery, "", MinimumPixels, MaximumPixels, "", "pixels",
     "N|WxH", "the PNG's size in pixels instead of its resolution", "PNG size in pixels"},
    {Background, "background", "", 0, OptionKind::Text, kMake | kQuery, "transparent white black", 0, 0,
     "transparent", "", "COLOUR", "the ground of the PDF, SVG, PNG and icon", "Background"},
    {Name, "name", "", 0, OptionKind::Text, kMake, "", 0, 0, "ZEK-LOGO", "", "BASE", "the base of the files' names",
     ""},
    {Bleed, "bleed", "", 0, Decimal, kMake | kQuery, "", 0, LargestBleedMm, "0", "mm", "MM",
     "the print file's bleed around its box", "Bleed"},
    {Spot, "spot", "", 0, Flag, kMake | kQuery, "", 0, 0, "", "", "", "the print file's emblem in spot colours",
     "Spot colours"},
    {Icc, "icc", "", 0, OptionKind::Text, kMake | kKit, "", 0, 0, "", "", "FILE",
     "the print shop's CMYK profile for the print file", ""},
    {WholePage, "whole-page", "", 0, Flag, kMake, "", 0, 0, "", "", "", "the print file as a whole page", ""},
    {OutputDir, "output-dir", "", 'o', OptionKind::Text, kProgram | kMake | kKit, "", 0, 0, "", "", "DIR",
     "the folder that the files go to", ""},
    {Preview, "preview", "", 0, OptionKind::Text, kMake, "", 0, 0, "", "", "FILE.png",
     "also the preview screen as a PNG", ""},
    {NoFiles, "no-files", "", 0, Flag, kMake, "", 0, 0, "", "", "", "write no file of the logo", ""},
    {Zip, "zip", "", 0, Flag, kKit, "", 0, 0, "", "", "", "the kit as one ZIP archive", ""},
    {MemberName, "name", "", 0, OptionKind::Text, kKit, "", 0, 0, "", "", "TEXT",
     "a member's name, for the member's own items", ""},
    {Role, "role", "", 0, OptionKind::Text, kKit, "", 0, 0, "", "", "TEXT", "the member's role", ""},
    {Contact, "contact", "", 0, Repeated, kKit, "", 0, 0, "", "", "TEXT", "one of the member's contact lines", ""},
    {Inline, "inline", "", 0, Flag, kQuery, "", 0, 0, "", "", "", "show the file in the browser", ""},
    {Listen, "listen", "", 0, OptionKind::Text, kServe, "", 0, 65535, "127.0.0.1:8080", "", "HOST:PORT",
     "the address and port to listen on", ""},
    {Threads, "threads", "", 0, Whole, kServe, "", 1, 256, "", "", "N", "at most N files drawn at once", ""},
    {MaxDpi, "max-dpi", "", 0, Whole, kServe, "", MinimumDpi, MaximumDpi, "600", "dpi", "N",
     "the largest PNG resolution served", ""},
    {MaxConnections, "max-connections", "", 0, Whole, kServe, "", 1, 1000000, "", "", "N",
     "at most N connections held at once", ""},
    {AllowHost, "allow-host", "", 0, Repeated, kServe, "", 0, 0, "", "", "NAME",
     "a host name that requests may give", ""},
    {TrustProxy, "trust-proxy", "", 0, Repeated, kServe, "", 0, 0, "", "", "ADDR",
     "the address of a proxy in front, whose X-Forwarded-For is believed", ""},
};

// The rows stand in the order of OptionId, so that an option's row is found by its number.
constexpr bool InOrder() {
  // Radius, for one, must be row 11, as eleven options stand before it in OptionId.
  for (size_t i = 0; i < std::size(kOptions); ++i)
    if (static_cast<size_t>(kOptions[i].Id) != i) return false;
  return true;
}
// The compiler evaluates this, so a row moved or put in without the same change to OptionId stops
// the build. Otherwise OptionOf could return a neighbour's row, with the wrong name, range and
// uses.
static_assert(InOrder(), "the option table's rows follow OptionId");

}  // namespace

// The span points into the static array, so it stays valid for the whole run and callers need not
// copy the rows.
std::span<const OptionDescription> AllOptions() { return kOptions; }

// There is no bounds check: the option must be one of the enumerators, not a number cast from
// elsewhere.
const OptionDescription& OptionOf(OptionId option) { return kOptions[static_cast<size_t>(option)]; }

// The result is not a unique key: Name and MemberName both give "--name". Their Uses keep them
// apart, the first belonging to make and the second to kit.
std::string Dashed(OptionId option) { return "--" + std::string(OptionOf(option).Name); }

// The view refers to a string literal, so it outlives any caller. Uses is not consulted: an option
// that the query does not take still gets its name.
std::string_view QueryName(OptionId option) { return OptionOf(option).Name; }

// The comparison is exact and case-sensitive. "colors" and "colours" both find Colours, while
// "name" finds nothing, since neither row of that name has the query bit. The test for an empty
// OtherName matters: without it an empty name would match Language, the first query row, which has
// no other spelling.
std::optional<OptionId> QueryOption(std::string_view name) {
  for (const OptionDescription& entry : kOptions)
    if ((entry.Uses & UsedByQuery) && (entry.Name == name || (!entry.OtherName.empty() && entry.OtherName == name)))
      return entry.Id;
  return std::nullopt;
}

// Clashes are collected rather than ended at the first, so that they can be reported together; an
// empty vector means that none was found. An option given with its default value still counts as
// given: --dpi 300 clashes with --pixels although 300 is the default.
std::vector<OptionClash> OptionClashes(const std::function<bool(OptionId)>& given, const LogoRequest& logo,
                                       NameStyle style) {
  const auto name = [style](OptionId option) {
    return style == NameStyle::CommandLine ? Dashed(option) : std::string(QueryName(option));
  };
  std::vector<OptionClash> clashes;
  // The first of each pair is the option that the clash is filed under. The first pair reads
  // "--pixels and --dpi exclude each other" on the command line and "pixels and dpi exclude each
  // other" in the query.
  for (const auto& [one, other] : {std::pair{OptionId::Pixels, OptionId::Dpi}, std::pair{OptionId::NoFiles, OptionId::Format}})
    if (given(one) && given(other)) clashes.push_back({one, name(one) + " and " + name(other) + " exclude each other"});
  // A version is not refused here over a ground that nobody chose. The colours and the ground must
  // already be read into the request before this call. The reason is CheckGround's own message,
  // passed on without regard to the name style.
  if (given(OptionId::Background))
    if (const Result<void> shows = CheckGround(logo.Colours, logo.Ground); !shows)
      clashes.push_back({OptionId::Background, shows.Message()});
  return clashes;
}

}  // namespace zek

#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/geometry.h"
#include "base/result.h"
#include "logo/logo_options.h"

namespace zek {

// The rules of the logo's options, shared by the dialog, `make` and the web page: the
// words they are given in, the ranges of the numbers and how a number out of range is
// limited. Out-of-range numbers are never refused, only limited.

inline constexpr float MinimumRadius = 0.1f, MaximumRadius = 10;  // cm

// Sets Language, the two wording lines and WordingSizeFactor for the answer "1" or "2";
// any other answer is refused (false) and leaves the options as they were.
bool SetLanguage(LogoOptions& options, std::string_view answer);

// The wording of a language as the language question names it: "KORVALD UNIVERSITY OF
// FELLAND SCIENCES" or "KORVALDS FELLANDSUNIVERSITET"; empty for none.
std::string_view WordingName(LogoLanguage language);

// The colour scheme answer rounded down; anything but 1 or 2 then becomes 1.
LogoColours LimitColourScheme(float answer);

// A closed range of answers in cm. LimitToRange raises an answer to `low`, then lowers
// it to `high` (so `high` wins should the range be empty).
struct AnswerRange {
  float low = 0, high = 0;
};
float LimitToRange(float answer, AnswerRange range);

// The radius answer limited to MinimumRadius to MaximumRadius.
float LimitRadius(float answer);

// The ranges of the centre answers for a logo of `radius`, which keep its circle on the
// page (or paper): x from the left page edge, y from the top edge.
AnswerRange CentreXRange(float radius, float pageWidth = PageWidth);
AnswerRange CentreYRange(float radius, float pageHeight);

// The centre's height above the bottom edge, which the options keep, from its limited
// distance below the top edge, which the user gives.
float CentreYFromTop(float fromTop, float pageHeight);

// The PNG's pixels per inch: MinimumDpi to MaximumDpi, DefaultDpi unless chosen.
inline constexpr int MinimumDpi = 10, MaximumDpi = 2400, DefaultDpi = 300;

// A PNG's size in pixels as asked for; none (0 x 0) takes the size from the resolution.
inline constexpr int MinimumPixels = 16, MaximumPixels = 8192;
struct PngPixels {
  int Width = 0, Height = 0;
  bool Given() const { return Width > 0; }
  friend bool operator==(const PngPixels&, const PngPixels&) = default;
};

// The base of the files' names, "ZEK-LOGO" unless chosen: BASE.PS, BASE.EPS, ...,
// BASE-CMYK.PDF, BASE.ICO. The longest of them, BASE-CMYK.PDF, must fit in a folder's
// 255 bytes.
inline constexpr std::string_view DefaultFileBase = "ZEK-LOGO";
inline constexpr size_t LongestFileBase = 255 - 9;

// One option's value as `make`'s command line and the web page's query give it, or the
// reason it is none, naming the option as `name` ("--radius" on the command line,
// "radius" in a query): the language "1" or "en", "2" or "nb" (in any letter case); a
// flag's "yes", "true", "on" or "1", and "no", "false", "off" or "0" (in any case); the colours "bw", "colour" or "color",
// "black", "white" or "reversed", in any letter case; a number of cm (ReadDecimal's form);
// a resolution in plain digits from MinimumDpi to MaximumDpi; a PNG's pixels, "N" for
// N x N or "WxH", each from MinimumPixels to MaximumPixels; a ground, "transparent",
// a colour's name (logo/colour_names.h), "#RRGGBB" or "#RGB" (names and hex digits in any
// case); a base of file names, a name of its own
// (no "/", no control character, not beginning with ".") up to LongestFileBase bytes.
Result<LogoLanguage> ReadLanguage(std::string_view name, std::string_view value);
Result<bool> ReadFlag(std::string_view name, std::string_view value);
Result<LogoColours> ReadColours(std::string_view name, std::string_view value);
Result<float> ReadCentimetres(std::string_view name, std::string_view value);
Result<int> ReadDpi(std::string_view name, std::string_view value);
Result<PngPixels> ReadPixels(std::string_view name, std::string_view value);
// The print file's bleed: a number of mm (ReadDecimal's form) from 0 to LargestBleedMm.
Result<double> ReadBleed(std::string_view name, std::string_view value);
// The paper: "a4", "letter", or "original" (the 21 x 29 cm page), in any letter case.
Result<PaperSize> ReadPaper(std::string_view name, std::string_view value);
Result<LogoGround> ReadGround(std::string_view name, std::string_view value);
Result<std::string> ReadFileBase(std::string_view name, std::string_view value);

// The word that --colours takes for a version ("bw", "colour", "black", "white",
// "reversed"), and that of a ground ("transparent", "white", "#1a2b3c").
std::string_view ColoursWordOf(LogoColours colours);
std::string GroundWordOf(LogoGround ground);

// A version on a ground where its wording and monogram would not show is refused: the
// white and the reversed logo on white, the others on black.
Result<void> CheckGround(LogoColours colours, LogoGround ground);

// A decimal number as an option's value: ParseNumber's form, or with a decimal comma in
// place of the point ("2,5" is 2.5), as most of the members write it. A comma followed by
// exactly three digits after a whole number ("1,000") could also group thousands, so it
// is refused with that reason rather than guessed. `what` names what the option takes
// ("a number of cm") in the reason of a value that is no number.
Result<float> ReadDecimal(std::string_view name, std::string_view value, std::string_view what);

// The two readings of a value that ReadDecimal refuses as ambiguous ("1000" and "1.000"
// for "1,000"), or nothing for any other value.
struct CommaReadings {
  std::string Whole, Decimal;
};
std::optional<CommaReadings> AmbiguousComma(std::string_view value);

// The options as given, before the limits. The defaults make the English logo in
// colours, 5 cm in radius, in the middle of the page.
struct LogoRequest {
  LogoLanguage Language = LogoLanguage::English;
  LogoColours Colours = LogoColours::Colours;
  float Radius = 5;
  float X = 10.5f;         // cm from the left page edge
  float YFromTop = 14.5f;  // cm from the top page edge (of the paper)
  PaperSize Paper = PaperSize::Original;
  bool Mark = false;
  LogoGround Ground{};
};

// The options that the dialog keeps for the same answers, with a notice for each value
// that the limits changed, in the order radius, x, y: "radius 25 limited to 10". On A4 or
// Letter the centre is limited to that paper and measured from its top edge.
struct LimitedOptions {
  LogoOptions Options;
  std::vector<std::string> Notices;
};
LimitedOptions LimitRequest(const LogoRequest& request);

}  // namespace zek

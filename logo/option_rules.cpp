/*
 * Turns the words of the options into typed values and limits the numbers so that the logo's
 * circle stays on its paper. Each reader takes the option's name and its text, and returns the
 * value or a refusal that quotes both. The readers look at one option at a time: whether a version
 * shows on its ground is for CheckGround, which LimitRequest does not call. LimitRequest takes the
 * typed values through the limits, radius first, and gathers the notices. Nothing is shared
 * between calls.
 */
#include "logo/option_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/ignoring_case.h"
#include "base/number_format.h"
#include "logo/colour_names.h"
#include "logo/option_table.h"
#include "drawing/geometry.h"
#include "printfile/pdfx_file.h"

namespace zek {

namespace {

// A value after its limit, with a notice when the limit changed it.
float Limited(OptionId option, float given, float kept, std::vector<std::string>& notices) {
  // An exact comparison is enough, since LimitToRange hands back a value within its range
  // untouched.
  if (kept != given) {
    char text[96];
    std::snprintf(text, sizeof text, "%s %g limited to %g", std::string(QueryName(option)).c_str(), static_cast<double>(given),
                  static_cast<double>(kept));
    notices.emplace_back(text);
  }
  return kept;
}

}  // namespace

bool SetLanguage(LogoOptions& options, std::string_view answer) {
  if (answer == "1") {
    options.UpperWording = "KORVALD UNIVERSITY";
    options.LowerWording = "OF FELLAND SCIENCES";
  } else if (answer == "2") {
    options.UpperWording = "K O R V A L D S";
    options.LowerWording = "F E L L A N D S U N I V E R S I T E T";
  } else {
    // Nothing has been written to the options yet at this point, so a refused answer leaves them
    // whole.
    return false;
  }
  // Only "1" and "2" get this far, so whatever is not "1" is "2".
  options.Language = answer == "1" ? LogoLanguage::English : LogoLanguage::Local;
  options.WordingSizeFactor = 0.1666667f;
  return true;
}

std::string_view WordingName(LogoLanguage language) {
  switch (language) {
    case LogoLanguage::English: return "KORVALD UNIVERSITY OF FELLAND SCIENCES";
    case LogoLanguage::Local: return "KORVALDS FELLANDSUNIVERSITET";
    case LogoLanguage::None: break;
  }
  return {};
}

// 2.9 is rounded down to 2 and gives Colours, while 1.9 and 3 both give BlackWhite. The other
// versions cannot be reached through this answer.
LogoColours LimitColourScheme(float answer) {
  const float scheme = std::floor(answer);
  return scheme == 2 ? LogoColours::Colours : LogoColours::BlackWhite;
}

float LimitRadius(float answer) { return LimitToRange(answer, {MinimumRadius, MaximumRadius}); }

// A radius of 5 on a page 21 cm wide lets the centre run from 5 to 16. The range narrows as the
// radius grows, so the radius must have been limited before it comes here.
AnswerRange CentreXRange(float radius, float pageWidth) { return {radius, pageWidth - radius}; }

AnswerRange CentreYRange(float radius, float pageHeight) { return {radius, pageHeight - radius}; }

float LimitToRange(float answer, AnswerRange range) {
  if (answer < range.low) answer = range.low;
  if (answer > range.high) answer = range.high;
  return answer;
}

// On a page 29 cm high, 4 cm from the top becomes 25 cm from the bottom.
float CentreYFromTop(float fromTop, float pageHeight) { return pageHeight - fromTop; }

namespace {

// The common refusal of the readers: name "--paper" and value "a3" give: --paper takes a4 or
// letter, not "a3".
Fault NotA(std::string_view name, std::string_view what, std::string_view value) {
  return Refused(std::string(name) + " takes " + std::string(what) + ", not \"" + std::string(value) + "\"");
}

}  // namespace

Result<LogoLanguage> ReadLanguage(std::string_view name, std::string_view value) {
  if (value == "1" || EqualIgnoringCase(value, "en")) return LogoLanguage::English;
  if (value == "2" || EqualIgnoringCase(value, "nb")) return LogoLanguage::Local;
  return NotA(name, "1 or en, 2 or nb", value);
}

Result<bool> ReadFlag(std::string_view name, std::string_view value) {
  for (const std::string_view on : {"1", "yes", "true", "on"})
    if (EqualIgnoringCase(value, on)) return true;
  for (const std::string_view off : {"0", "no", "false", "off"})
    if (EqualIgnoringCase(value, off)) return false;
  return NotA(name, "yes or no (or 1 or 0, true or false, on or off)", value);
}

Result<LogoColours> ReadColours(std::string_view name, std::string_view value) {
  // The loop below knows only the spelling that ColoursWordOf writes, "colour", so this one needs
  // a test of its own. None is left out of the loop because its word is "colour" too.
  if (EqualIgnoringCase(value, "color")) return LogoColours::Colours;
  for (const LogoColours colours : {LogoColours::BlackWhite, LogoColours::Colours, LogoColours::Black,
                                    LogoColours::White, LogoColours::Reversed})
    if (EqualIgnoringCase(value, ColoursWordOf(colours))) return colours;
  return NotA(name, "bw, colour, black, white or reversed", value);
}

std::string_view ColoursWordOf(LogoColours colours) {
  switch (colours) {
    case LogoColours::BlackWhite: return "bw";
    case LogoColours::Black: return "black";
    case LogoColours::White: return "white";
    case LogoColours::Reversed: return "reversed";
    // None shares the word of Colours, in step with LimitRequest, which turns None into Colours.
    case LogoColours::None:
    case LogoColours::Colours: break;
  }
  return "colour";
}

namespace {

// A whole number in plain digits from MinimumPixels to MaximumPixels, or 0.
int PixelCount(std::string_view digits) {
  // At most four digits reach std::stoi, so it can neither throw nor overflow; 9999 is then turned
  // away by the range. Signs and spaces are refused here as well. 0 can stand for failure because
  // it lies below MinimumPixels.
  if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string_view::npos)
    return 0;
  const int count = std::stoi(std::string(digits));
  return count >= MinimumPixels && count <= MaximumPixels ? count : 0;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Result<PngPixels> ReadPixels(std::string_view name, std::string_view value) {
  // Without an "x" the whole value is the width and the height copies it: "512" is 512 x 512.
  // "640x" leaves an empty height and "1x2x3" the height "2x3"; PixelCount makes both 0, which
  // refuses the value.
  const size_t by = value.find_first_of("xX");
  const int width = PixelCount(value.substr(0, by));
  const int height = by == std::string_view::npos ? width : PixelCount(value.substr(by + 1));
  if (width > 0 && height > 0) return PngPixels{width, height};
  return NotA(name, "N or WxH pixels, each from " + std::to_string(MinimumPixels) + " to " + std::to_string(MaximumPixels),
              value);
}

Result<LogoGround> ReadGround(std::string_view name, std::string_view value) {
  if (EqualIgnoringCase(value, "transparent")) return LogoGround{};
  for (const NamedColour& colour : NamedColours)
    if (EqualIgnoringCase(value, colour.Name)) return LogoGround{true, colour.Red, colour.Green, colour.Blue};
  // #RRGGBB, or #RGB with each digit doubled (#08f is #0088ff), as the web writes them.
  const size_t digits = value.size() - 1;
  // An empty value wraps `digits` round to a huge number, and it fails both tests here.
  if (value.starts_with('#') && (digits == 3 || digits == 6)) {
    const size_t width = digits / 3;
    int components[3] = {};
    bool hex = true;
    for (size_t i = 0; i < 3; ++i) {
      // With one digit per component both indexes meet on the same character, which doubles it;
      // with two, i = 1 reads value[3] and value[4]. A bad digit gives -1 and clears `hex`, so the
      // component worked out from it is never used.
      const int high = HexDigit(value[1 + width * i]), low = HexDigit(value[width * (i + 1)]);
      hex = hex && high >= 0 && low >= 0;
      components[i] = high * 16 + low;
    }
    if (hex)
      return LogoGround{true, static_cast<unsigned char>(components[0]), static_cast<unsigned char>(components[1]),
                        static_cast<unsigned char>(components[2])};
  }
  return NotA(name, "transparent, a colour's name (white, black, navy ...), #RGB or #RRGGBB", value);
}

std::string GroundWordOf(LogoGround ground) {
  if (!ground.Opaque) return "transparent";
  if (ground.Red == 255 && ground.Green == 255 && ground.Blue == 255) return "white";
  // Room for "#", six digits and the closing zero. The padding to two digits matters: a component
  // of 8 must be written "08" for ReadGround to take the word back.
  char word[8];
  std::snprintf(word, sizeof word, "#%02x%02x%02x", ground.Red, ground.Green, ground.Blue);
  return word;
}

Result<std::string> ReadFileBase(std::string_view name, std::string_view value) {
  const auto refused = [&](const std::string& why) {
    return Refused(std::string(name) + " takes a name of files, not \"" + std::string(value) + "\": " + why);
  };
  if (value.empty()) return refused("it is empty");
  if (value.find('/') != std::string_view::npos) return refused("a name may not hold \"/\" (-o gives the folder)");
  // The cast keeps bytes above 0x7F, as in UTF-8 letters, from counting as negative and so as
  // control characters.
  for (const char c : value)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return refused("it holds a control character");
  // front() needs a value that is not empty, which the first test has made sure of.
  if (value.front() == '.') return refused("a name may not begin with \".\"");
  if (value.size() > LongestFileBase)
    return refused("it is longer than " + std::to_string(LongestFileBase) +
                   " bytes, and with \"-CMYK.PDF\" after it no folder takes it");
  return std::string(value);
}

Result<void> CheckGround(LogoColours colours, LogoGround ground) {
  if (!ground.Opaque) return {};
  const bool whiteInk = colours == LogoColours::White || colours == LogoColours::Reversed;
  const int ink = whiteInk ? 255 : 0;
  // Only the exact ink colour is refused: black ink on #000000 is, on #010101 it is not.
  if (ground.Red != ink || ground.Green != ink || ground.Blue != ink) return {};
  return Refused("the " + std::string(ColoursWordOf(colours)) + " logo does not show on a " +
               (whiteInk ? "white" : "black") + " ground (" + Dashed(OptionId::Background) + "=" + GroundWordOf(ground) + ")", FaultKind::Conflict);
}

std::optional<CommaReadings> AmbiguousComma(std::string_view value) {
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  const size_t comma = value.find(',');
  if (comma == std::string_view::npos || value.find_first_of(",.", comma + 1) != std::string_view::npos) return {};
  // Digits before the comma that do not begin with 0, and three after it and nothing more:
  // a thousands separator as much as a decimal comma.
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  size_t start = comma;
  while (start > 0 && isDigit(value[start - 1])) --start;
  // What stands before the digits, such as a minus, goes into both readings: "-1,000" gives
  // "-1000" and "-1.000". "0,125" has a whole part beginning with 0 and "2,5" a single decimal, so
  // neither is ambiguous.
  const std::string_view whole = value.substr(start, comma - start), part = value.substr(comma + 1);
  if (whole.empty() || whole.front() == '0' || part.size() != 3 || !std::all_of(part.begin(), part.end(), isDigit)) return {};
  const std::string sign(value.substr(0, start));
  return CommaReadings{sign + std::string(whole) + std::string(part),
                       sign + std::string(whole) + "." + std::string(part)};
}

Result<float> ReadDecimal(std::string_view name, std::string_view value, std::string_view what) {
  float number = 0;
  const size_t comma = value.find(',');
  if (comma == std::string_view::npos) {
    if (ParseNumber(value, number)) return number;
    return NotA(name, what, value);
  }
  std::string pointed(value);
  pointed[comma] = '.';
  // The replaced comma must be the first separator, so "1.234,5" is refused. This comes before the
  // question of ambiguity, so that text which is no number gets the plain reason.
  if (pointed.find_first_of(",.") != comma || !ParseNumber(pointed, number)) return NotA(name, what, value);
  if (const std::optional<CommaReadings> readings = AmbiguousComma(value))
    return Refused(std::string(name) + " takes " + std::string(what) + ", and \"" + std::string(value) +
                 "\" could be " + readings->Whole + " or " + readings->Decimal +
                 ": write it without the comma, or with a point", FaultKind::Ambiguous);
  return number;
}

Result<double> ReadBleed(std::string_view name, std::string_view value) {
  const char* const what = "a number of mm from 0 to 25";
  const Result<float> mm = ReadDecimal(name, value, what);
  // The failure is passed on as it is, which keeps an ambiguous comma's own reason and kind.
  if (!mm) return mm.Failure();
  // Unlike the radius and the centre, a bleed outside its range is refused, not limited.
  if (*mm >= 0 && *mm <= LargestBleedMm) return *mm;
  return NotA(name, what, value);
}

Result<PaperSize> ReadPaper(std::string_view name, std::string_view value) {
  if (EqualIgnoringCase(value, "a4")) return PaperSize::A4;
  if (EqualIgnoringCase(value, "letter")) return PaperSize::Letter;
  if (EqualIgnoringCase(value, "original")) return PaperSize::Original;
  return NotA(name, "a4 or letter", value);
}

// No range is tested here; LimitRequest limits the number later, when radius and paper are known.
Result<float> ReadCentimetres(std::string_view name, std::string_view value) {
  return ReadDecimal(name, value, "a number of cm");
}

Result<int> ReadDpi(std::string_view name, std::string_view value) {
  // The length is checked before std::stoi runs, so a long row of digits is refused instead of
  // throwing.
  const bool digits = !value.empty() && value.size() <= 4 && value.find_first_not_of("0123456789") == std::string::npos;
  const int dpi = digits ? std::stoi(std::string(value)) : 0;
  if (digits && dpi >= MinimumDpi && dpi <= MaximumDpi) return dpi;
  return NotA(name, ("a whole number from " + std::to_string(MinimumDpi) + " to " + std::to_string(MaximumDpi)).c_str(),
              value);
}

LimitedOptions LimitRequest(const LogoRequest& request) {
  LimitedOptions limited;
  LogoOptions& options = limited.Options;
  // The result can be ignored because only "1" or "2" is passed; None becomes English.
  SetLanguage(options, request.Language == LogoLanguage::Local ? "2" : "1");
  options.ColourScheme = request.Colours == LogoColours::None ? LogoColours::Colours : request.Colours;
  options.Mark = request.Mark;
  options.Ground = request.Ground;
  // The radius must be settled first, as both centre ranges are built from the limited value. On
  // the 21 x 29 cm page a radius of 25 becomes 10, which leaves x only 10 to 11, so an x of 3
  // becomes 10.
  options.Radius = Limited(OptionId::Radius, request.Radius, LimitRadius(request.Radius), limited.Notices);
  const PaperDimensions paper = DimensionsOf(request.Paper);
  options.Paper = request.Paper;
  options.CentreX = Limited(OptionId::X, request.X, LimitToRange(request.X, CentreXRange(options.Radius, paper.WidthCm)),
                            limited.Notices);
  // Limited while still measured from the top, so that the notice speaks of the number the user
  // gave. With radius 10 on 29 cm, 40 is limited to 19, and the options then keep 10 from the
  // bottom.
  const float fromTop = Limited(OptionId::Y, request.YFromTop,
                                LimitToRange(request.YFromTop, CentreYRange(options.Radius, paper.HeightCm)),
                                limited.Notices);
  options.CentreY = CentreYFromTop(fromTop, paper.HeightCm);
  return limited;
}

}  // namespace zek

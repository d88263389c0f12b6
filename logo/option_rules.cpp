#include "logo/option_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/ignoring_case.h"
#include "base/number_format.h"
#include "drawing/geometry.h"

namespace zek {

namespace {

// A value after its limit, with a notice when the limit changed it.
float Limited(const char* name, float given, float kept, std::vector<std::string>& notices) {
  if (kept != given) {
    char text[96];
    std::snprintf(text, sizeof text, "%s %g limited to %g", name, static_cast<double>(given),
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
    return false;
  }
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

LogoColours LimitColourScheme(float answer) {
  const float scheme = std::floor(answer);
  return scheme == 2 ? LogoColours::Colours : LogoColours::BlackWhite;
}

float LimitRadius(float answer) { return LimitToRange(answer, {MinimumRadius, MaximumRadius}); }

AnswerRange CentreXRange(float radius, float pageWidth) { return {radius, pageWidth - radius}; }

AnswerRange CentreYRange(float radius, float pageHeight) { return {radius, pageHeight - radius}; }

float LimitToRange(float answer, AnswerRange range) {
  if (answer < range.low) answer = range.low;
  if (answer > range.high) answer = range.high;
  return answer;
}

float CentreYFromTop(float fromTop, float pageHeight) { return pageHeight - fromTop; }

namespace {

Fault NotA(std::string_view name, std::string_view what, std::string_view value) {
  return Fault{std::string(name) + " takes " + std::string(what) + ", not \"" + std::string(value) + "\""};
}

}  // namespace

Result<LogoLanguage> ReadLanguage(std::string_view name, std::string_view value) {
  if (value == "1") return LogoLanguage::English;
  if (value == "2") return LogoLanguage::Local;
  return NotA(name, "1 or 2", value);
}

Result<LogoColours> ReadColours(std::string_view name, std::string_view value) {
  if (EqualIgnoringCase(value, "bw")) return LogoColours::BlackWhite;
  if (EqualIgnoringCase(value, "colour") || EqualIgnoringCase(value, "color")) return LogoColours::Colours;
  return NotA(name, "bw or colour", value);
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
  const std::string_view whole = value.substr(start, comma - start), part = value.substr(comma + 1);
  if (whole.empty() || whole.front() == '0' || part.size() != 3 || !std::ranges::all_of(part, isDigit)) return {};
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
  if (pointed.find_first_of(",.") != comma || !ParseNumber(pointed, number)) return NotA(name, what, value);
  if (const std::optional<CommaReadings> readings = AmbiguousComma(value))
    return Fault{std::string(name) + " takes " + std::string(what) + ", and \"" + std::string(value) +
                 "\" could be " + readings->Whole + " or " + readings->Decimal +
                 ": write it without the comma, or with a point"};
  return number;
}

Result<float> ReadCentimetres(std::string_view name, std::string_view value) {
  return ReadDecimal(name, value, "a number of cm");
}

Result<int> ReadDpi(std::string_view name, std::string_view value) {
  const bool digits = !value.empty() && value.size() <= 4 && value.find_first_not_of("0123456789") == std::string::npos;
  const int dpi = digits ? std::stoi(std::string(value)) : 0;
  if (digits && dpi >= MinimumDpi && dpi <= MaximumDpi) return dpi;
  return NotA(name, ("a whole number from " + std::to_string(MinimumDpi) + " to " + std::to_string(MaximumDpi)).c_str(),
              value);
}

LimitedOptions LimitRequest(const LogoRequest& request) {
  LimitedOptions limited;
  LogoOptions& options = limited.Options;
  SetLanguage(options, request.Language == LogoLanguage::Local ? "2" : "1");
  options.ColourScheme = request.Colours == LogoColours::BlackWhite ? LogoColours::BlackWhite : LogoColours::Colours;
  options.Radius = Limited("radius", request.Radius, LimitRadius(request.Radius), limited.Notices);
  const PaperDimensions paper = DimensionsOf(request.Paper);
  options.Paper = request.Paper;
  options.CentreX = Limited("x", request.X, LimitToRange(request.X, CentreXRange(options.Radius, paper.WidthCm)),
                            limited.Notices);
  const float fromTop = Limited("y", request.YFromTop,
                                LimitToRange(request.YFromTop, CentreYRange(options.Radius, paper.HeightCm)),
                                limited.Notices);
  options.CentreY = CentreYFromTop(fromTop, paper.HeightCm);
  return limited;
}

}  // namespace zek

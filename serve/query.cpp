#include "serve/query.h"

#include <array>
#include <cstdio>
#include <optional>

#include "console/services.h"

namespace zek {

namespace {

constexpr std::array<std::string_view, 8> kNames = {"language", "colours", "colors", "radius",
                                                    "x",        "y",       "dpi",    "inline"};

Result<void> ReadCm(const std::string& name, const std::string& value, float& cm) {
  if (ParseNumber(value, cm)) return {};
  return Fault{name + " takes a number of cm, not \"" + value + "\""};
}

// A whole number from MinimumDpi to MaximumDpi, in plain digits, and at most `maxDpi`.
Result<void> ReadDpi(const std::string& value, int maxDpi, int& dpi) {
  const bool digits = !value.empty() && value.size() <= 4 && value.find_first_not_of("0123456789") == std::string::npos;
  if (digits) dpi = std::stoi(value);
  if (!digits || dpi < MinimumDpi || dpi > MaximumDpi)
    return Fault{"dpi takes a whole number from " + std::to_string(MinimumDpi) + " to " + std::to_string(MaximumDpi) +
                 ", not \"" + value + "\""};
  if (dpi > maxDpi) return Fault{"dpi " + value + " is above this server's " + std::to_string(maxDpi)};
  return {};
}

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

}  // namespace

Result<LogoQuery> ReadLogoQuery(const QueryParameters& parameters, int maxDpi) {
  LogoQuery query;
  query.Dpi = DefaultDpi < maxDpi ? DefaultDpi : maxDpi;
  std::array<bool, kNames.size()> given{};
  for (const auto& [name, value] : parameters) {
    size_t index = 0;
    while (index < kNames.size() && kNames[index] != name) ++index;
    if (index == kNames.size()) return Fault{"unknown parameter \"" + name + "\""};
    // colours and colors are one parameter.
    const size_t slot = index == 2 ? 1 : index;
    if (given[slot]) return Fault{std::string(kNames[slot]) + " is given twice"};
    given[slot] = true;
    Result<void> read;
    switch (slot) {
      case 0:
        if (const std::optional<LogoLanguage> language = LanguageOfWord(value))
          query.Logo.Language = *language;
        else
          read = Fault{"language takes 1 or 2, not \"" + value + "\""};
        break;
      case 1:
        if (const std::optional<LogoColours> colours = ColoursOfWord(value))
          query.Logo.Colours = *colours;
        else
          read = Fault{name + " takes bw or colour, not \"" + value + "\""};
        break;
      case 3: read = ReadCm(name, value, query.Logo.Radius); break;
      case 4: read = ReadCm(name, value, query.Logo.X); break;
      case 5: read = ReadCm(name, value, query.Logo.YFromTop); break;
      case 6: read = ReadDpi(value, maxDpi, query.Dpi); break;
      default:
        if (value == "0" || value == "1")
          query.Inline = value == "1";
        else
          read = Fault{"inline takes 0 or 1, not \"" + value + "\""};
    }
    if (!read) return read.Failure();
  }
  return query;
}

std::string QueryOf(const LogoQuery& query) {
  return std::string("language=") + (query.Logo.Language == LogoLanguage::Local ? "2" : "1") +
         "&colours=" + (query.Logo.Colours == LogoColours::BlackWhite ? "bw" : "colour") +
         "&radius=" + Number(query.Logo.Radius) + "&x=" + Number(query.Logo.X) + "&y=" + Number(query.Logo.YFromTop) +
         "&dpi=" + std::to_string(query.Dpi);
}

}  // namespace zek

#include "serve/query.h"

#include <array>
#include <cstdio>
#include <optional>


namespace zek {

namespace {

constexpr std::array<std::string_view, 8> kNames = {"language", "colours", "colors", "radius",
                                                    "x",        "y",       "dpi",    "inline"};

// A value read by one of the option rules' readers into `into`.
template <typename T>
Result<void> ReadInto(const Result<T>& read, T& into) {
  if (!read) return read.Failure();
  into = *read;
  return {};
}

// A resolution as make takes it, and at most `maxDpi`.
Result<void> ReadServedDpi(const std::string& value, int maxDpi, int& dpi) {
  if (Result<void> read = ReadInto(ReadDpi("dpi", value), dpi); !read) return read;
  if (dpi > maxDpi) return Fault{"dpi " + value + " is above this server's " + std::to_string(maxDpi)};
  return {};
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
      case 0: read = ReadInto(ReadLanguage(name, value), query.Logo.Language); break;
      case 1: read = ReadInto(ReadColours(name, value), query.Logo.Colours); break;
      case 3: read = ReadInto(ReadCentimetres(name, value), query.Logo.Radius); break;
      case 4: read = ReadInto(ReadCentimetres(name, value), query.Logo.X); break;
      case 5: read = ReadInto(ReadCentimetres(name, value), query.Logo.YFromTop); break;
      case 6: read = ReadServedDpi(value, maxDpi, query.Dpi); break;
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

std::string QueryNumber(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

std::string QueryOf(const LogoQuery& query) {
  return std::string("language=") + (query.Logo.Language == LogoLanguage::Local ? "2" : "1") +
         "&colours=" + std::string(ColoursWordOf(query.Logo.Colours)) +
         "&radius=" + QueryNumber(query.Logo.Radius) + "&x=" + QueryNumber(query.Logo.X) +
         "&y=" + QueryNumber(query.Logo.YFromTop) +
         "&dpi=" + std::to_string(query.Dpi);
}

}  // namespace zek

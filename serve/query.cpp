#include "serve/query.h"

#include <array>
#include <cstdio>

#include "base/nearest_word.h"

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

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Result<std::string> Decoded(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] != '%') {
      out += text[i];
    } else {
      const int high = i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
      const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
      if (low < 0) return Fault{"the query has a malformed %-escape: \"" + std::string(text.substr(i, 3)) + "\""};
      out += static_cast<char>(high * 16 + low);
      i += 2;
    }
  }
  return out;
}

}  // namespace

Result<QueryParameters> SplitQuery(std::string_view query) {
  QueryParameters parameters;
  while (!query.empty()) {
    const size_t end = std::min(query.find('&'), query.size());
    const std::string_view piece = query.substr(0, end);
    query.remove_prefix(end == query.size() ? end : end + 1);
    if (piece.empty()) continue;
    const size_t equals = piece.find('=');
    Result<std::string> name = Decoded(piece.substr(0, equals));
    if (!name) return name.Failure();
    QueryParameter parameter{std::move(*name), std::nullopt};
    if (equals != std::string_view::npos) {
      Result<std::string> value = Decoded(piece.substr(equals + 1));
      if (!value) return value.Failure();
      parameter.Value = std::move(*value);
    }
    parameters.push_back(std::move(parameter));
  }
  return parameters;
}

QueryReading ReadQueryFields(const QueryParameters& parameters, int maxDpi) {
  QueryReading reading;
  LogoQuery& query = reading.Query;
  query.Dpi = DefaultDpi < maxDpi ? DefaultDpi : maxDpi;
  std::array<bool, kNames.size()> given{};
  for (const auto& [name, given_value] : parameters) {
    size_t index = 0;
    while (index < kNames.size() && kNames[index] != name) ++index;
    if (index == kNames.size()) {
      const std::optional<std::string> near = NearestWord(name, {kNames.begin(), kNames.end()});
      reading.Refusals.push_back(
          {"", "unknown parameter \"" + name + "\"" + (near ? "; did you mean " + *near + "?" : ""), RefusalKind::Unknown, {}});
      continue;
    }
    // colours and colors are one parameter.
    const size_t slot = index == 2 ? 1 : index;
    const std::string field(kNames[slot]);
    const auto refuse = [&](std::string reason, RefusalKind kind) {
      reading.Refusals.push_back({field, std::move(reason), kind, {}});
    };
    if (given[slot]) {
      refuse(field + " is given twice", RefusalKind::Twice);
      continue;
    }
    given[slot] = true;
    // A blank value would read as the number 0, as an empty answer does in the dialog;
    // make refuses it as a slip, and so does the query.
    if (!given_value || given_value->find_first_not_of(' ') == std::string::npos) {
      refuse(field + " needs a value", RefusalKind::Missing);
      continue;
    }
    const std::string& value = *given_value;
    Result<void> read;
    switch (slot) {
      case 0: read = ReadInto(ReadLanguage(field, value), query.Logo.Language); break;
      case 1: read = ReadInto(ReadColours(field, value), query.Logo.Colours); break;
      case 3: read = ReadInto(ReadCentimetres(field, value), query.Logo.Radius); break;
      case 4: read = ReadInto(ReadCentimetres(field, value), query.Logo.X); break;
      case 5: read = ReadInto(ReadCentimetres(field, value), query.Logo.YFromTop); break;
      case 6: read = ReadServedDpi(value, maxDpi, query.Dpi); break;
      default:
        if (value == "0" || value == "1")
          query.Inline = value == "1";
        else
          read = Fault{"inline takes 0 or 1, not \"" + value + "\""};
    }
    if (read) continue;
    refuse(read.Message(), RefusalKind::Malformed);
    if (slot >= 3 && slot <= 5) {
      if (const std::optional<CommaReadings> readings = AmbiguousComma(value)) {
        reading.Refusals.back().Kind = RefusalKind::Ambiguous;
        reading.Refusals.back().Readings = *readings;
      }
    } else if (slot == 6 && ReadDpi(field, value)) {
      reading.Refusals.back().Kind = RefusalKind::AboveLimit;
    }
  }
  return reading;
}

Result<LogoQuery> ReadLogoQuery(const QueryParameters& parameters, int maxDpi) {
  QueryReading reading = ReadQueryFields(parameters, maxDpi);
  if (!reading.Refusals.empty()) return Fault{reading.Refusals.front().Reason};
  return reading.Query;
}

Result<LogoQuery> ReadLogoQuery(std::string_view query, int maxDpi) {
  const Result<QueryParameters> parameters = SplitQuery(query);
  if (!parameters) return parameters.Failure();
  return ReadLogoQuery(*parameters, maxDpi);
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

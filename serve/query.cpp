#include "serve/query.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "base/nearest_word.h"
#include "serve/http_rules.h"

namespace zek {

namespace {

// The query's names, make's without "--" ("colors" is "colours"; "mark" and "spot" are
// flags, on when given alone or with a flag's value that is yes, as on the command line;
// "inline" is the server's own).
enum Slot { kLanguage, kColours, kColors, kRadius, kX, kY, kDpi, kPixels, kBackground, kMark, kPaper, kBleed, kSpot,
            kInline, kSlots };
constexpr std::array<std::string_view, kSlots> kNames = {"language", "colours",    "colors", "radius", "x",
                                                         "y",        "dpi",        "pixels", "background",
                                                         "mark",     "paper",      "bleed",  "spot",   "inline"};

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

Result<std::string> Decoded(std::string_view text) {
  for (size_t i = text.find('%'); i != std::string_view::npos; i = text.find('%', i + 3))
    if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
      return Fault{"the query has a malformed %-escape: \"" + std::string(text.substr(i, 3)) + "\""};
  return UrlDecoded(text, true);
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
    const size_t slot = index == kColors ? size_t{kColours} : index;
    const std::string field(kNames[slot]);
    const auto refuse = [&](std::string reason, RefusalKind kind) {
      reading.Refusals.push_back({field, std::move(reason), kind, {}});
    };
    if (given[slot]) {
      refuse(field + " is given twice", RefusalKind::Twice);
      continue;
    }
    given[slot] = true;
    const bool flag = slot == kMark || slot == kSpot || slot == kInline;
    // A blank value would read as the number 0, as an empty answer does in the dialog;
    // make refuses it as a slip, and so does the query. A flag alone is on.
    if (!given_value && flag) {
      (slot == kMark ? query.Logo.Mark : slot == kSpot ? query.Spot : query.Inline) = true;
      continue;
    }
    if (!given_value || given_value->find_first_not_of(' ') == std::string::npos) {
      refuse(field + " needs a value", RefusalKind::Missing);
      continue;
    }
    const std::string& value = *given_value;
    Result<void> read;
    switch (slot) {
      case kLanguage: read = ReadInto(ReadLanguage(field, value), query.Logo.Language); break;
      case kColours: read = ReadInto(ReadColours(field, value), query.Logo.Colours); break;
      case kRadius: read = ReadInto(ReadCentimetres(field, value), query.Logo.Radius); break;
      case kX: read = ReadInto(ReadCentimetres(field, value), query.Logo.X); break;
      case kY: read = ReadInto(ReadCentimetres(field, value), query.Logo.YFromTop); break;
      case kDpi: read = ReadServedDpi(value, maxDpi, query.Dpi); break;
      case kPixels: read = ReadInto(ReadPixels(field, value), query.Pixels); break;
      case kBackground: read = ReadInto(ReadGround(field, value), query.Logo.Ground); break;
      case kMark: read = ReadInto(ReadFlag(field, value), query.Logo.Mark); break;
      case kPaper: read = ReadInto(ReadPaper(field, value), query.Logo.Paper); break;
      case kBleed: read = ReadInto(ReadBleed(field, value), query.BleedMm); break;
      case kSpot: read = ReadInto(ReadFlag(field, value), query.Spot); break;
      default: read = ReadInto(ReadFlag(field, value), query.Inline);
    }
    if (read) continue;
    refuse(read.Message(), RefusalKind::Malformed);
    if (slot == kRadius || slot == kX || slot == kY || slot == kBleed) {
      if (const std::optional<CommaReadings> readings = AmbiguousComma(value)) {
        reading.Refusals.back().Kind = RefusalKind::Ambiguous;
        reading.Refusals.back().Readings = *readings;
      }
    } else if (slot == kDpi && ReadDpi(field, value)) {
      reading.Refusals.back().Kind = RefusalKind::AboveLimit;
    }
  }
  // What make refuses of the values together, told by the field that was given last of
  // the two, or by the one it concerns.
  if (given[kPixels] && given[kDpi])
    reading.Refusals.push_back({"pixels", "pixels and dpi exclude each other", RefusalKind::Conflict, {}});
  if (given[kBackground])
    if (const Result<void> shows = CheckGround(query.Logo.Colours, query.Logo.Ground); !shows)
      reading.Refusals.push_back({"background", shows.Message(), RefusalKind::Conflict, {}});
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
  const LogoRequest& logo = query.Logo;
  std::string text = std::string("language=") + (logo.Language == LogoLanguage::Local ? "2" : "1") +
                     "&colours=" + std::string(ColoursWordOf(logo.Colours)) + "&radius=" + QueryNumber(logo.Radius) +
                     "&x=" + QueryNumber(logo.X) + "&y=" + QueryNumber(logo.YFromTop);
  if (query.Pixels.Given())
    text += "&pixels=" + std::to_string(query.Pixels.Width) +
            (query.Pixels.Height == query.Pixels.Width ? "" : "x" + std::to_string(query.Pixels.Height));
  else
    text += "&dpi=" + std::to_string(query.Dpi);
  // The others only where they are not the defaults, as make's options are left out.
  if (logo.Ground.Opaque) {
    std::string ground = GroundWordOf(logo.Ground);
    if (ground.front() == '#') ground = "%23" + ground.substr(1);
    text += "&background=" + ground;
  }
  if (logo.Mark) text += "&mark=1";
  if (logo.Paper != PaperSize::Original) text += logo.Paper == PaperSize::A4 ? "&paper=a4" : "&paper=letter";
  if (query.BleedMm != 0) text += "&bleed=" + QueryNumber(static_cast<float>(query.BleedMm));
  if (query.Spot) text += "&spot=1";
  return text;
}

}  // namespace zek

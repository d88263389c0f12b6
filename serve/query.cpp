/*
 * Turns the query of an address into a LogoQuery and a LogoQuery back into a query. SplitQuery
 * cuts and decodes the text, ReadQueryFields reads each parameter by its option's rule and gathers
 * the refusals instead of stopping, and the ReadLogoQuery pair fails with the first refusal for
 * callers that need one answer. QueryOf goes the other way and writes the options in a fixed
 * order, so equal options give equal text.
 */
#include "serve/query.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "base/nearest_word.h"
#include "logo/option_table.h"
#include "serve/http_rules.h"

namespace zek {

namespace {

// The query's names are make's without "--" (logo/option_table.h): "colors" is
// "colours"; a flag ("mark", "spot", and the server's own "inline") is on when given alone
// or with a flag's value that is yes, as on the command line.
std::vector<std::string_view> QueryNames() {
  std::vector<std::string_view> names;
  for (const OptionDescription& entry : AllOptions()) {
    if ((entry.Uses & UsedByQuery) == 0) continue;
    names.push_back(entry.Name);
    if (!entry.OtherName.empty()) names.push_back(entry.OtherName);
  }
  return names;
}

// A value read by one of the option rules' readers into `into`.
template <typename T>
Result<void> ReadInto(const Result<T>& read, T& into) {
  // On failure `into` is left as it was, so the default stands.
  if (!read) return read.Failure();
  into = *read;
  return {};
}

// A resolution as make takes it, and at most `maxDpi`.
Result<void> ReadServedDpi(const std::string& value, int maxDpi, int& dpi) {
  const std::string name(QueryName(OptionId::Dpi));
  if (Result<void> read = ReadInto(ReadDpi(name, value), dpi); !read) return read;
  // The limit itself is allowed: with maxDpi 600, a value of 600 passes and 601 is refused.
  if (dpi > maxDpi) return Refused(name + " " + value + " is above this server's " + std::to_string(maxDpi), FaultKind::AboveLimit);
  return {};
}

Result<std::string> Decoded(std::string_view text) {
  // Each escape is checked before any is decoded, and the search goes on behind its two digits:
  // "%2541" is one escape, "%25", and then plain "41". "%4" and "%%41" are refused.
  for (size_t i = text.find('%'); i != std::string_view::npos; i = text.find('%', i + 3))
    if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
      return Refused("the query has a malformed %-escape: \"" + std::string(text.substr(i, 3)) + "\"");
  return UrlDecoded(text, true);
}

}  // namespace

Result<QueryParameters> SplitQuery(std::string_view query) {
  QueryParameters parameters;
  while (!query.empty()) {
    const size_t end = std::min(query.find('&'), query.size());
    // Cut before decoding, so that an escaped "%26" stays an "&" within its value.
    const std::string_view piece = query.substr(0, end);
    query.remove_prefix(end == query.size() ? end : end + 1);
    if (piece.empty()) continue;
    // The first "=" divides; later ones belong to the value. With none, substr takes the whole
    // piece as the name and Value stays nullopt, which tells "mark" (on) from "mark=" (refused as
    // blank).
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
  // A server limit below DefaultDpi lowers the default too, else an empty query would ask for more
  // than the server allows.
  query.Dpi = DefaultDpi < maxDpi ? DefaultDpi : maxDpi;
  std::vector<OptionId> given;
  const auto isGiven = [&given](OptionId option) { return std::find(given.begin(), given.end(), option) != given.end(); };
  for (const auto& [name, given_value] : parameters) {
    const std::optional<OptionId> option = QueryOption(name);
    if (!option) {
      // The refusal gets an empty field name, as the fault belongs to no field.
      const std::optional<std::string> near = NearestWord(name, QueryNames());
      reading.Refusals.push_back(
          {"", "unknown parameter \"" + name + "\"" + (near ? "; did you mean " + *near + "?" : ""), FaultKind::Unknown, {}});
      continue;
    }
    const std::string field(QueryName(*option));
    const auto refuse = [&](std::string reason, FaultKind kind) {
      reading.Refusals.push_back({field, std::move(reason), kind, {}});
    };
    if (isGiven(*option)) {
      refuse(field + " is given twice", FaultKind::Twice);
      continue;
    }
    // Noted before the value is read, so a repeat counts as given twice even when the first value
    // was refused, and the clash check after the loop sees it too.
    given.push_back(*option);
    using enum OptionId;
    // Null for an option that takes a value. The switch's default writes through it, so a new
    // option with a value needs a case of its own.
    bool* const flag = *option == Mark ? &query.Logo.Mark : *option == Spot ? &query.Spot : *option == Inline ? &query.Inline : nullptr;
    // A blank value would read as the number 0, as an empty answer does in the dialog;
    // make refuses it as a slip, and so does the query. A flag alone is on.
    if (!given_value && flag) {
      *flag = true;
      continue;
    }
    if (!given_value || given_value->find_first_not_of(' ') == std::string::npos) {
      refuse(field + " needs a value", FaultKind::Missing);
      continue;
    }
    const std::string& value = *given_value;
    Result<void> read;
    switch (*option) {
      case Language: read = ReadInto(ReadLanguage(field, value), query.Logo.Language); break;
      case Colours: read = ReadInto(ReadColours(field, value), query.Logo.Colours); break;
      case Radius: read = ReadInto(ReadCentimetres(field, value), query.Logo.Radius); break;
      case X: read = ReadInto(ReadCentimetres(field, value), query.Logo.X); break;
      case Y: read = ReadInto(ReadCentimetres(field, value), query.Logo.YFromTop); break;
      case Dpi: read = ReadServedDpi(value, maxDpi, query.Dpi); break;
      case Pixels: read = ReadInto(ReadPixels(field, value), query.Pixels); break;
      case Background: read = ReadInto(ReadGround(field, value), query.Logo.Ground); break;
      case Paper: read = ReadInto(ReadPaper(field, value), query.Logo.Paper); break;
      case Bleed: read = ReadInto(ReadBleed(field, value), query.BleedMm); break;
      default: read = ReadInto(ReadFlag(field, value), *flag);
    }
    if (read) continue;
    refuse(read.Message(), read.Failure().Kind);
    // refuse() has just added the entry, so back() is this parameter's. The kind is tested first
    // because the result of AmbiguousComma is dereferenced.
    if (read.Failure().Kind == FaultKind::Ambiguous) reading.Refusals.back().Readings = *AmbiguousComma(value);
  }
  // What make refuses of the values together (logo/option_table.h), told by the field it
  // concerns.
  for (const OptionClash& clash : OptionClashes(isGiven, query.Logo, NameStyle::Query))
    reading.Refusals.push_back({std::string(QueryName(clash.Option)), clash.Reason, FaultKind::Conflict, {}});
  return reading;
}

Result<LogoQuery> ReadLogoQuery(const QueryParameters& parameters, int maxDpi) {
  QueryReading reading = ReadQueryFields(parameters, maxDpi);
  // Refusals stand in the query's order with the clashes last, so a clash is told only when each
  // parameter was good by itself.
  if (!reading.Refusals.empty()) return Refused(reading.Refusals.front().Reason, reading.Refusals.front().Kind);
  return reading.Query;
}

Result<LogoQuery> ReadLogoQuery(std::string_view query, int maxDpi) {
  const Result<QueryParameters> parameters = SplitQuery(query);
  if (!parameters) return parameters.Failure();
  return ReadLogoQuery(*parameters, maxDpi);
}

std::string QueryNumber(float value) {
  char text[32];
  // %g keeps six significant digits and drops trailing zeros: 2.5 gives "2.5", 1000000 gives
  // "1e+06".
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

std::string QueryOf(const LogoQuery& query) {
  using enum OptionId;
  const LogoRequest& logo = query.Logo;
  std::string text;
  // A number's exponent may have a "+", which a query reads as a blank.
  const auto add = [&text](OptionId option, const std::string& value) {
    text += (text.empty() ? "" : "&") + std::string(QueryName(option)) + "=";
    // Only "+" is escaped here: "1e+06" becomes "1e%2B06". Other reserved characters are the
    // caller's to escape.
    for (const char c : value) text += c == '+' ? std::string("%2B") : std::string(1, c);
  };
  add(Language, logo.Language == LogoLanguage::Local ? "2" : "1");
  add(Colours, std::string(ColoursWordOf(logo.Colours)));
  add(Radius, QueryNumber(logo.Radius));
  add(X, QueryNumber(logo.X));
  add(Y, QueryNumber(logo.YFromTop));
  // One of the two sizes is written, never both, and a square needs one number: 800 by 800 gives
  // "800", 800 by 600 gives "800x600".
  if (query.Pixels.Given())
    add(Pixels, std::to_string(query.Pixels.Width) +
                    (query.Pixels.Height == query.Pixels.Width ? "" : "x" + std::to_string(query.Pixels.Height)));
  else
    add(Dpi, std::to_string(query.Dpi));
  // The others only where they are not the defaults, as make's options are left out.
  if (logo.Ground.Opaque) {
    std::string ground = GroundWordOf(logo.Ground);
    // A bare "#" would start the address's fragment and cut the query there: "#ffcc00" becomes
    // "%23ffcc00".
    if (ground.front() == '#') ground = "%23" + ground.substr(1);
    add(Background, ground);
  }
  if (logo.Mark) add(Mark, "1");
  if (logo.Paper != PaperSize::Original) add(Paper, logo.Paper == PaperSize::A4 ? "a4" : "letter");
  if (query.BleedMm != 0) add(Bleed, QueryNumber(static_cast<float>(query.BleedMm)));
  if (query.Spot) add(Spot, "1");
  return text;
}

}  // namespace zek

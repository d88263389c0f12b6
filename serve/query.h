#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.h"
#include "logo/option_rules.h"
#include "logo/render.h"

namespace zek {

// The options of one request to the page or to a file, read from its query with the same
// names, words, defaults and number rule as `make`'s options (the names without "--").
struct LogoQuery {
  LogoRequest Logo;
  int Dpi = DefaultDpi;
  PngPixels Pixels;  // the PNG's size, when given instead of dpi
  double BleedMm = 0;  // the print file's
  bool Spot = false;   // the print file's emblem in spot colours
  bool Inline = false;  // shown in the browser instead of downloaded
};

// A query's parameters in the order given, decoded; a name given without "=" has no value.
struct QueryParameter {
  std::string Name;
  std::optional<std::string> Value;
};
using QueryParameters = std::vector<QueryParameter>;

// The parameters of a query as the address gives it (after the "?"): split at "&" only,
// a name from its value at the first "=", "+" and %XX decoded. Empty pieces ("a=1&&b=2")
// are left out; a malformed %-escape is refused.
Result<QueryParameters> SplitQuery(std::string_view query);

// One refused parameter: the query's name of the field ("radius", also for "colors"; empty
// for a name the query has not), make's one-line reason with the query's names, and the
// fault's kind (base/result.h), so that the page can say it in the field's own words.
struct QueryRefusal {
  std::string Field;
  std::string Reason;
  FaultKind Kind = FaultKind::Refused;
  CommaReadings Readings;  // of an Ambiguous value
};

// The query read parameter by parameter: the options of every parameter that was good,
// the defaults for the others, and the reason of each that was refused, so that the page
// can keep every choice but the refused one.
struct QueryReading {
  LogoQuery Query;
  std::vector<QueryRefusal> Refusals;
};
QueryReading ReadQueryFields(const QueryParameters& parameters, int maxDpi);

// The query's options; an unknown or repeated parameter, one without a value, a malformed
// value or a dpi above `maxDpi` is refused with `make`'s one-line reason (the first, when
// there are several). Without dpi, the PNG has DefaultDpi pixels per inch, or `maxDpi`
// should that be less.
Result<LogoQuery> ReadLogoQuery(const QueryParameters& parameters, int maxDpi);
Result<LogoQuery> ReadLogoQuery(std::string_view query, int maxDpi);

// The query that gives these options, each parameter in the order of the form, for
// links and for the page's form.
std::string QueryOf(const LogoQuery& query);

// A number as the query and the page write it, in up to six significant digits (as make's
// notices of limited values write numbers).
std::string QueryNumber(float value);

}  // namespace zek

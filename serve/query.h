#pragma once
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
  bool Inline = false;  // shown in the browser instead of downloaded
};

using QueryParameters = std::vector<std::pair<std::string, std::string>>;

// The query's options; an unknown or repeated parameter, a malformed value or a dpi
// above `maxDpi` is refused with `make`'s one-line reason. Without dpi, the PNG has
// DefaultDpi pixels per inch, or `maxDpi` should that be less.
Result<LogoQuery> ReadLogoQuery(const QueryParameters& parameters, int maxDpi);

// The query that gives these options, each parameter in the order of the form, for
// links and for the page's form.
std::string QueryOf(const LogoQuery& query);

// A number as the query and the page write it, in up to six significant digits (as make's
// notices of limited values write numbers).
std::string QueryNumber(float value);

}  // namespace zek

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "serve/query.h"

namespace zek {

// What the page shows: the options of its query (the defaults after a fault), the fields
// as they were typed, the notices of the values limited and the query's fault, if any.
struct PageContent {
  LogoQuery Query;
  QueryParameters Typed;
  std::vector<std::string> Notices;
  std::string Fault;
  int MaxDpi = 600;
};

// The page as HTML: the form, which works without its script, the preview, the drawing
// of the page, and the download links. Its style sheet and script are separate files,
// as the page's Content-Security-Policy allows no inline style or script.
std::string PageHtml(const PageContent& content);
inline constexpr std::string_view PageStyleSheetPath = "/zek-logo.css";
inline constexpr std::string_view PageScriptPath = "/zek-logo.js";
std::string_view PageStyleSheet();
std::string_view PageScript();

}  // namespace zek

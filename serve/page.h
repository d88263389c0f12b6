#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "serve/logo_files.h"
#include "serve/page_words.h"
#include "serve/query.h"

namespace zek {

// What one field's notice says beside it: a value limited (the value used) or refused
// (why), in the field's own words and in the page's language.
struct FieldNote {
  std::string Field;  // the query's name: "radius"
  std::string Text;
  bool Refused = false;
};

// The page's reading of a request: the options of every good parameter (the defaults for
// the others), the fields as typed, a note for each field limited or refused, and a fault
// of the address that is no field's (an unknown parameter, a malformed escape).
struct PageState {
  PageLanguage Language = PageLanguage::English;
  bool LanguageGiven = false;  // by lang= in the address
  LogoQuery Query;
  QueryParameters Typed;
  std::vector<FieldNote> Notes;
  std::vector<std::string> Faults;
  int MaxDpi = 600;
  // The page's own address without its path ("https://logo.example.org"), for the link
  // previews' picture; empty: none is named.
  std::string Origin;

  // The page of the static site (`make site`) rather than the server's: its addresses are
  // relative to its folder, its <body> names the drawing core that makes the files in the
  // browser, and its preview is the default logo's picture beside it until the core runs.
  bool Site = false;

  // Whether a value is refused: the downloads then wait for it to be mended.
  bool Refused() const;
};

// The query of the page's address (after "?", with lang= besides make's names) and the
// request's Accept-Language header.
PageState ReadPageState(std::string_view query, std::string_view acceptLanguage, int maxDpi);

// The page as HTML: the form, which works without its script, the preview, the drawing
// of the page, and the download links. Its style sheet and script are separate files,
// as the page's Content-Security-Policy allows no inline style or script.
std::string PageHtml(const PageState& state);

// The static site's page in a language, a file of the site's folder: "index.html" for
// English, "nb.html" for Bokmål; and the drawing core that it loads, which draws its preview.
std::string_view SitePageName(PageLanguage language);
inline constexpr std::string_view SiteCoreName = "zek-core.js";

// What the script shows after a change, as JSON: the notes, the ranges, the preview's
// text alternative, the PNG's size and whether the downloads wait; the same texts as the
// page gives without its script.
std::string PageStateJson(const PageState& state);

inline constexpr std::string_view PageStatePath = "/page.json";
inline constexpr std::string_view PageStyleSheetPath = "/zek-logo.css";
inline constexpr std::string_view PageScriptPath = "/zek-logo.js";
std::string_view PageStyleSheet();
std::string_view PageScript();

// The name a downloaded file is given: what it is, so that files of other options do not
// take each other's place in the downloads folder ("ZEK-LOGO-EN-BW-R4.PNG" beside
// "ZEK-LOGO-EN-COLOUR-R4.PNG").
std::string DownloadName(const ServedFormatInfo& file, const LogoQuery& query);

}  // namespace zek

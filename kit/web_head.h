#pragma once
#include <string>

namespace zek {

// "head.html": the lines that a web page's <head> takes for the kit's icons and manifest
// (web/'s files, at the site's root), with `themeColour` ("#418200") as the browser's
// colour for the page.
std::string HeadHtml(const std::string& themeColour);

}  // namespace zek

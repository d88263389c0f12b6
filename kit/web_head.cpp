/*
 * The hrefs start with a slash, so they resolve from the site's root whichever page holds them;
 * themeColour is joined in as it stands, so it must already be fit for a quoted attribute.
 */
#include "kit/web_head.h"

namespace zek {

std::string HeadHtml(const std::string& themeColour) {
  return "<!-- The ZEK icons: put the files of this folder at the root of the site and these lines in the\n"
         "     <head> of every page. -->\n"
         "<link rel=\"icon\" href=\"/favicon.ico\" sizes=\"48x48\">\n"
         "<link rel=\"icon\" href=\"/favicon.svg\" type=\"image/svg+xml\">\n"
         "<link rel=\"apple-touch-icon\" href=\"/apple-touch-icon.png\">\n"
         "<link rel=\"manifest\" href=\"/site.webmanifest\">\n"
         "<meta name=\"theme-color\" content=\"" +
         themeColour + "\">\n";
}

}  // namespace zek

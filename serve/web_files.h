#pragma once
#include <string_view>

namespace zek {

// The bytes of one of the page's files under web/ ("zek-logo.css", "page.html"), built into
// the program at build time; empty for a name that is none of them.
std::string_view WebFile(std::string_view name);

}  // namespace zek

#pragma once
#include <string>
#include <string_view>

namespace zek {

// `text` as it may stand in XML or HTML, as character data or an attribute's value: the
// five characters that markup gives a meaning to as their references.
inline std::string MarkupEscaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace zek

#pragma once
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace zek {

// Whether two texts are the same, the case of letters aside ("ZEK-LOGO.PS" and
// "zek-logo.ps", "BW" and "bw").
inline bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// The text with its letters A to Z made small; every other byte as it is, whatever the
// locale.
inline std::string LowerCased(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace zek

#pragma once
#include <ctime>
#include <string>

namespace zek {

// A PDF's date: "D:20231114221320Z" for "2023-11-14T22:13:20Z", or for the moment now.
inline std::string PdfDate(const std::string& iso) {
  std::string digits;
  if (iso.empty()) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d%H%M%S", &utc);
    digits = buffer;
  } else {
    for (const char c : iso)
      if (c >= '0' && c <= '9') digits += c;
  }
  return "D:" + digits + "Z";
}

}  // namespace zek

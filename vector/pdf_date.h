#pragma once
#include <ctime>
#include <string>

#include "base/source_date.h"

namespace zek {

// A PDF's date: "D:20231114221320Z" for "2023-11-14T22:13:20Z", or for the moment now.
inline std::string PdfDate(const std::string& iso) {
  std::string digits;
  for (const char c : iso.empty() ? IsoDate(std::time(nullptr)) : iso)
    if (c >= '0' && c <= '9') digits += c;
  return "D:" + digits + "Z";
}

}  // namespace zek

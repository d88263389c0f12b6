// Shared by the build-time tools that make font data from the logo's wordings
// (make_pdf_subsets.cpp, make_site_fonts.cpp).
#pragma once
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drawing/destination.h"
#include "logo/composition.h"
#include "logo/option_rules.h"

namespace zek::tools {

// The letters that a drawing sets in each font.
class TextCollector final : public DrawingDestination {
 public:
  std::map<Font, std::array<bool, 256>> used;

  void SetGrey(float) override {}
  void SetRgbColour(float, float, float) override {}
  void BeginPath(PagePoint) override {}
  void LineTo(PagePoint, float, LineCap) override {}
  void FillPath(const PathFill&) override {}
  void FillPathGrey(float, const PathFill&) override {}
  void Dot(PagePoint, float, float) override {}
  void Text(std::string_view text, PagePoint, PagePoint, float, float, Font font) override {
    std::array<bool, 256>& marks = used.try_emplace(font).first->second;
    for (const char c : text) marks[static_cast<unsigned char>(c)] = true;
  }
};

// The letters of each language's wording, as the logo draws them: a font and the codes it
// sets, for each language and font.
inline std::vector<std::pair<Font, std::array<bool, 256>>> WordingLetters() {
  std::vector<std::pair<Font, std::array<bool, 256>>> letters;
  for (const LogoLanguage language : {LogoLanguage::English, LogoLanguage::Local}) {
    LogoRequest request;
    request.Language = language;
    TextCollector collector;
    DrawLogo(LimitRequest(request).Options, collector);
    for (const auto& [font, used] : collector.used) letters.emplace_back(font, used);
  }
  return letters;
}

// `bytes` as a C++ string literal, every byte in octal, 40 to a line.
inline std::string Bytes(const std::string& bytes) {
  std::string out = "\"";
  int column = 0;
  for (const unsigned char c : bytes) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\%03o", c);
    out += escaped;
    if (++column % 40 == 0) out += "\"\n\"";
  }
  return out + "\"";
}

}  // namespace zek::tools

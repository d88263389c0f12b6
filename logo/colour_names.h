#pragma once
#include <array>
#include <string_view>

namespace zek {

// A colour by its name, as the web names its colours ("navy", "white", "rebeccapurple").
struct NamedColour {
  std::string_view Name;
  unsigned char Red, Green, Blue;
};

extern const std::array<NamedColour, 148> NamedColours;

}  // namespace zek

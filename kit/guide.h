#pragma once
#include <string>
#include <utility>
#include <vector>

#include "drawing/destination.h"
#include "drawing/page_geometry.h"
#include "logo/logo_options.h"

namespace zek {

// The kit's one-page guide (an A4 sheet, drawn as a page of the logo's PDF, every line of
// it 1 cm or more inside the sheet's edges) and its README, which say the same in plain
// text, both in the language of the wording (KitWords): the versions on white and on a dark ground,
// the colour values, the smallest size that prints well, the clear space, what not to do,
// and which file to take for what.

// A colour of the logo as the guide gives it.
struct GuideColour {
  std::string Name;     // "Dark green", in English
  float Red = 0, Green = 0, Blue = 0;  // over 63, as the drawing sets it
  double Cyan = 0, Magenta = 0, Yellow = 0, Black = 0;  // the print profile's inks, 0 to 1
  std::string Spot;     // the spot colour's name; empty for none
};

// The versions that the guide shows, each with its word in the files' names.
struct GuideVersion {
  LogoColours Colours;
  std::string Name;  // "colour", "black and white", in English
  bool ForDarkGrounds = false;
};

// What the guide says, found by the kit from the options and the renders.
struct GuideFacts {
  LogoOptions Logo;                  // the wording and the colours of the kit's logo
  std::vector<GuideVersion> Versions;
  std::vector<GuideColour> Colours;
  std::string Profile;               // the print profile's name
  float SmallestRadius = 0;          // cm, from which no size warning is given
  // Which file for what: a path or a group of paths, and its use in the kit's language.
  std::vector<std::pair<std::string, std::string>> Uses;
};

// The guide's page: A4 in points.
inline constexpr CanvasBox GuidePageBox{0, 0, 595.276, 841.89};

// Draws the guide's page into `destination`, in the page frame of GuidePageBox.
void DrawGuide(const GuideFacts& facts, DrawingDestination& destination);

// "#418200" for the colour's sRGB value.
std::string HexColour(const GuideColour& colour);

// The README: the same facts in plain text, lines of at most 78 characters.
std::string ReadmeText(const GuideFacts& facts);

}  // namespace zek

#pragma once
#include <optional>
#include <string_view>

#include "drawing/destination.h"

namespace zek {

// Where a wording line runs: along the bottom of the circle, reading left to right over
// its outside, or along the top. The placements are angles of the layout.
inline constexpr float PlacementBottom = 180;
inline constexpr float PlacementTop = 0;

// Sets one wording line along the logo circle of `radius` around (cx, cy) (cm, cy from
// the bottom edge), centred on `centreAngle` degrees, at PlacementBottom or PlacementTop.
// Each character is one text run into `destination`, in the font of `fontCode`. Gives
// the number of characters measured that the width tables do not list (the line's
// measure and each character's own count each).
int ArcText(DrawingDestination& destination, std::string_view text, int fontCode, float fontSize,
            float centreAngle, float placement, float radius, float cx, float cy);

// The wording's size in points: R / 6 cm for the factor one sixth.
float WordingFontSize(float radius, float wordingSizeFactor);

// What a wording line is laid out with: angles in degrees counter-clockwise in the frame
// of the centre (y upwards), lengths in cm.
struct ArcLine {
  float Spacing = 0;        // letter spacing after every character, the last one included
  float FontHeight = 0;     // the font size
  float Circumference = 0;  // of the circle the characters step along
  float StartAngle = 0;     // where the first character's baseline starts
  int Unlisted = 0;         // characters of the line that the width tables do not list
};

// Measures the whole line and finds where it starts so that it is centred on
// `centreAngle`. Nothing for a placement other than PlacementBottom or PlacementTop.
std::optional<ArcLine> LayOutArcLine(std::string_view text, int fontCode, float fontSize, float centreAngle,
                                     float placement, float radius);

// One character of a line, at the angle `theta` where its baseline starts.
struct ArcCharacter {
  float Rotation = 0;   // of its baseline, degrees counter-clockwise
  PagePoint FilePoint;   // its baseline's start in the page frame
  PagePoint BandCentre;  // the middle of the wording's band at it, whatever the placement
  float Step = 0;       // degrees to the next character, in the direction of travel
  bool Unlisted = false;  // the width tables do not list it
};

// Places one character.
ArcCharacter PlaceArcCharacter(const ArcLine& line, char character, int fontCode, float fontSize, float theta,
                               float placement, float radius, float cx, float cy);

}  // namespace zek

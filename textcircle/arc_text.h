#pragma once
#include <optional>
#include <string_view>

#include "drawing/destination.h"
#include "platform/services.h"

namespace zek {

// Sets one wording line along the logo circle of `radius` around (cx, cy) (cm, cy from
// the bottom edge), centred on `centreAngle` degrees: placement 180 along the bottom,
// placement 0 along the top. Each character is one text run into `destination`, in the
// font of `fontCode`; `services` measures the characters (and may sound the warning tone).
void ArcText(DrawingDestination& destination, Services& services, std::string_view text, int fontCode,
             float fontSize, float centreAngle, float placement, float radius, float cx, float cy);

// The wording's size in points: R / 6 cm for the factor one sixth.
float WordingFontSize(float radius, float wordingSizeFactor);

// What a wording line is laid out with: angles in degrees counter-clockwise in the frame
// of the centre (y upwards), lengths in cm.
struct ArcLine {
  float Spacing = 0;        // letter spacing after every character, the last one included
  float FontHeight = 0;     // the font size
  float Circumference = 0;  // of the circle the characters step along
  float StartAngle = 0;     // where the first character's baseline starts
};

// Measures the whole line (which may sound the warning tone) and finds where it starts so
// that it is centred on `centreAngle`. Nothing for a placement other than 180 or 0.
std::optional<ArcLine> LayOutArcLine(Services& services, std::string_view text, int fontCode, float fontSize,
                                     float centreAngle, float placement, float radius);

// One character of a line, at the angle `theta` where its baseline starts.
struct ArcCharacter {
  float Rotation = 0;   // of its baseline, degrees counter-clockwise
  PagePoint FilePoint;   // its baseline's start in the page frame
  PagePoint BandCentre;  // the middle of the wording's band at it, whatever the placement
  float Step = 0;       // degrees to the next character, in the direction of travel
};

// Places one character (measuring it may sound the warning tone).
ArcCharacter PlaceArcCharacter(Services& services, const ArcLine& line, char character, int fontCode,
                               float fontSize, float theta, float placement, float radius, float cx, float cy);

}  // namespace zek

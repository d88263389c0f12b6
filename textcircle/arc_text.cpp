/*
 * Sets a string along a circle by measuring the whole line first, then walking an angle from
 * character to character. ArcText lays the line out once and places each character at the running
 * angle, which that character's Step then advances. Both stages need the same font code, size,
 * placement and radius, or the steps no longer add up to the centred length.
 */
#include "textcircle/arc_text.h"

#include <cmath>

#include "textcircle/text_width.h"

namespace zek {
namespace {

// The layout's own value of pi for the circumference; the angles use 0.01745329 per degree.
constexpr float CircumferencePi = 3.1415923f;
constexpr double RadiansPerDegree = 0.01745329;

// Radius of the circle that a character's baseline starts on.
float BaselineRadius(const ArcLine& line, float placement, float radius) {
  // Letters at the top point outwards, so their baseline sits inside the circle; at the bottom
  // they point inwards and stand on it.
  return placement == PlacementBottom ? radius : radius - line.FontHeight / 1.41f;
}

}  // namespace

float WordingFontSize(float radius, float wordingSizeFactor) {
  // Radius 6 with factor 1/6 is 1 cm, which gives 72 / 2.54, about 28.3 points.
  float size = 72 * radius;
  size = size * wordingSizeFactor;
  return size / 2.54f;
}

std::optional<ArcLine> LayOutArcLine(std::string_view text, int fontCode, float fontSize, float centreAngle,
                                     float placement, float radius) {
  if (placement != PlacementBottom && placement != PlacementTop) return std::nullopt;
  ArcLine line;
  line.Spacing = fontSize * 0.254f / 72;
  line.FontHeight = fontSize * 2.54f / 72;
  const MeasuredText measured = TextWidth(fontSize, text, fontCode);
  line.Unlisted = measured.Unlisted;
  const float width = measured.Cm;
  const auto count = static_cast<float>(text.size());
  const float halfLength = width / 2 + count * line.Spacing / 2;
  // Must come out above zero because the circumference is a divisor below; at the top, the radius
  // therefore has to exceed the font height.
  const float stepRadius = placement == PlacementBottom ? radius : radius - line.FontHeight;
  line.Circumference = static_cast<float>(stepRadius * CircumferencePi * 2.0);
  const float halfAngle = halfLength * 360 / line.Circumference;
  line.StartAngle = placement == PlacementBottom ? centreAngle - halfAngle : centreAngle + halfAngle;
  return line;
}

ArcCharacter PlaceArcCharacter(const ArcLine& line, char character, int fontCode, float fontSize, float theta,
                               float placement, float radius, float cx, float cy) {
  ArcCharacter out;
  const MeasuredText measured = TextWidth(fontSize, std::string_view(&character, 1), fontCode);
  out.Unlisted = measured.Unlisted > 0;
  const float width = measured.Cm;
  out.Step = (width / line.Circumference + line.Spacing / line.Circumference) * 360;
  const auto a = static_cast<float>(theta * RadiansPerDegree);
  const float r = BaselineRadius(line, placement, radius);
  const float fileX = r * std::cos(a) + cx;
  const float fileY = r * std::sin(a) + cy;
  out.FilePoint = {fileX, PageHeight - fileY};
  // Gives 0, upright, at the middle of either arc: 90 - 0 - 90 at the top, 270 - 180 - 90 at the
  // bottom.
  out.Rotation = theta - placement + (-90);
  const float rs = radius - line.FontHeight / 2;
  const float xs = rs * std::cos(a) + cx;
  const float ys = rs * std::sin(a) + cy;
  out.BandCentre = {xs, PageHeight - ys};
  return out;
}

int ArcText(DrawingDestination& destination, std::string_view text, int fontCode, float fontSize,
            float centreAngle, float placement, float radius, float cx, float cy) {
  const auto line = LayOutArcLine(text, fontCode, fontSize, centreAngle, placement, radius);
  if (!line) return 0;
  // An unlisted character counts here and again when placed, so a lone ~ returns 2.
  int unlisted = line->Unlisted;
  const Font font = FontOfCode(fontCode);
  float theta = line->StartAngle;
  for (const char& ch : text) {
    const ArcCharacter placed = PlaceArcCharacter(*line, ch, fontCode, fontSize, theta, placement, radius, cx, cy);
    unlisted += placed.Unlisted ? 1 : 0;
    destination.Text(std::string_view(&ch, 1), placed.FilePoint, placed.BandCentre, placed.Rotation, fontSize, font);
    // Counter-clockwise along the bottom and clockwise along the top both read left to right.
    theta = placement == PlacementBottom ? theta + placed.Step : theta - placed.Step;
  }
  return unlisted;
}

}  // namespace zek

/*
 * Turns a placement in pixels into the centimetres that the logo's options use, and renders it on
 * a page of one point a pixel.
 */
#include "kit/placed_logo.h"

#include <cmath>

#include "drawing/page_geometry.h"
#include "logo/composition.h"
#include "logo/fills.h"
#include "logo/render.h"

namespace zek {

Result<std::string> PlacedLogoPng(LogoOptions logo, const LogoPlacement& placement, LogoGround ground,
                                  const std::string& title) {
  // A point of the page a pixel: the page is the picture's size in points.
  const double width = placement.Width, height = placement.Height;
  logo.Radius = static_cast<float>(placement.Diameter / 2 / PointsPerCm);
  logo.CentreX = static_cast<float>(placement.CentreX / PointsPerCm);
  // The page counts upwards, so the height is flipped: MeetingBackground's 184 of 1080 becomes
  // 896.
  logo.CentreY = static_cast<float>((height - placement.CentreY) / PointsPerCm);
  return RenderPagePng({0, 0, width, height}, [logo](DrawingDestination& d) { DrawLogo(logo, d); }, ground,
                       {placement.Width, placement.Height}, title);
}

LogoPlacement SocialCard() { return {1200, 630, 600, 315, 420}; }

LogoPlacement SquarePost() { return {1080, 1080, 540, 540, 864}; }

// The margin is kept to the circle's edge: its centre is at 1920 - 64 - 120 = 1736 across, 184
// down.
LogoPlacement MeetingBackground() {
  constexpr double kDiameter = 240, kMargin = 64;
  return {1920, 1080, 1920 - kMargin - kDiameter / 2, kMargin + kDiameter / 2, kDiameter};
}

// Scales levels of 0 to 63 up to 0 to 255, rounding: 32 gives 130.
LogoGround DarkGreenGround() {
  const auto byte = [](float over63) { return static_cast<unsigned char>(std::lround(over63 * 255.0 / 63.0)); };
  return {true, byte(EmblemGreen[0]), byte(EmblemGreen[1]), byte(EmblemGreen[2])};
}

}  // namespace zek

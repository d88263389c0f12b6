#pragma once

namespace zek {

// The page frame that every point of the logo is computed in: centimetres on the printed
// page, X rightwards from the left page edge and Y downwards from the top page edge, in
// single precision. The page is PageWidth x PageHeight cm (A4 as the logo sees it).
struct PagePoint {
  float X = 0;  // cm from the left page edge
  float Y = 0;  // cm down from the top page edge
};

inline constexpr float Pi = 3.141593f;
inline constexpr float PageWidth = 21;   // cm
inline constexpr float PageHeight = 29;  // cm

// The preview screen: the page stands in the 640 x 480 graphics screen with its top-left
// corner at pixel (ScreenOffsetX, ScreenOffsetY), ScreenScaleX pixels per cm across and
// ScreenScaleY per cm down (so the page is not drawn to scale: it fills the screen's height).
inline constexpr float ScreenScaleX = 14;
inline constexpr float ScreenScaleY = 16;
inline constexpr float ScreenOffsetX = 50;
inline constexpr float ScreenOffsetY = 1;
inline constexpr float ScreenHeight = 480;  // pixel rows of the graphics screen

// A preview pixel position, unrounded: the screen operations round it themselves.
struct ScreenPoint {
  float x;
  float y;
};

// The page-to-screen mapping: x * ScreenScaleX + ScreenOffsetX, y * ScreenScaleY +
// ScreenOffsetY, each step rounded to single precision in that order.
inline ScreenPoint PageToScreen(PagePoint p) {
  const float sx = p.X * ScreenScaleX;
  const float sy = p.Y * ScreenScaleY;
  return {sx + ScreenOffsetX, sy + ScreenOffsetY};
}

}  // namespace zek

#include "canvas/preview_screen.h"

#include "base/palette.h"
#include "canvas/rotated_glyph.h"

namespace zek {

void PreviewScreen::LineTo(PagePoint to, float /*width*/, LineCap /*cap*/) {
  const ScreenPoint from = PageToScreen(current_);
  const ScreenPoint end = PageToScreen(to);
  screen_.Line(from.x, from.y, end.x, end.y, outlineColour_);
  current_ = to;
}

// The monogram letters stay outlines on the screen; an emblem half is filled from each
// seed up to the outline's colour.
void PreviewScreen::FillPath(const PathFill& fill) {
  if (fill.Outline == OutlineKind::MonogramLetter) return;
  for (const PagePoint seed : fill.PreviewSeeds) {
    const ScreenPoint s = PageToScreen(seed);
    screen_.FloodFill(s.x, s.y, fill.PreviewColour, outlineColour_);
  }
}

void PreviewScreen::FillPathGrey(float /*level*/, const PathFill& fill) { FillPath(fill); }

void PreviewScreen::Dot(PagePoint centre, float /*size*/, float previewRadius) {
  const ScreenPoint s = PageToScreen(centre);
  screen_.Circle(s.x, s.y, previewRadius, PaletteBlack);
  screen_.FloodFill(s.x, s.y, PaletteBlack, PaletteBlack);
}

void PreviewScreen::Text(std::string_view text, PagePoint /*baselineStart*/, PagePoint bandCentre, float angle,
                         float size, Font /*font*/) {
  const ScreenPoint s = PageToScreen(bandCentre);
  for (const char ch : text) {
    RotatedGlyph(screen_, size, ch, s.x, s.y, PaletteBlack, angle);
    lastCharacter_ = ch;
  }
}

void DrawPreviewPage(GraphicsScreen& g) {
  const ScreenPoint topLeft = PageToScreen({0, 0});
  const float left = topLeft.x, top = topLeft.y;
  const float right = PageToScreen({PageWidth, 0}).x;
  const float bottom = ScreenHeight - 1;
  g.Line(left, top, right, top, PaletteWhite);
  g.Line(right, top, right, bottom, PaletteWhite);
  g.Line(right, bottom, left, bottom, PaletteWhite);
  g.Line(left, bottom, left, top, PaletteWhite);
  // Any point inside the frame fills the same area: the screen was cleared before.
  g.FloodFill(left + 1, top + 1, PaletteWhite, PaletteWhite);
}

}  // namespace zek

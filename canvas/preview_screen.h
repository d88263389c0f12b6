#pragma once
#include <optional>

#include "canvas/graphics_screen.h"
#include "drawing/destination.h"

namespace zek {

// The preview on the graphics screen as a destination: outlines as lines in one outline
// colour, the emblem halves flood-filled from their seeds, dots as black discs, and each
// character of text as the screen font's glyph, enlarged and turned, centred on the middle
// of the wording's band. Colours, greys and line state do not change the preview: its
// outline colour is the one it is made with. Positions go through PageToScreen into the
// screen's world coordinates.
class PreviewScreen final : public DrawingDestination {
 public:
  PreviewScreen(GraphicsScreen& screen, int outlineColour) : screen_(screen), outlineColour_(outlineColour) {}

  void SetGrey(float) override {}
  void SetRgbColour(float, float, float) override {}
  void BeginPath(PagePoint start) override { current_ = start; }
  void LineTo(PagePoint to, float width, LineCap cap) override;
  void FillPath(const PathFill& fill) override;
  void FillPathGrey(float level, const PathFill& fill) override;
  void Dot(PagePoint centre, float size, float previewRadius) override;
  void Text(std::string_view text, PagePoint baselineStart, PagePoint bandCentre, float angle, float size,
            Font font) override;

  // The last character drawn as a glyph, if any.
  std::optional<char> LastCharacter() const { return lastCharacter_; }

 private:
  GraphicsScreen& screen_;
  int outlineColour_;
  PagePoint current_;
  std::optional<char> lastCharacter_;
};

// The white page of the preview on the cleared graphics screen, from the page frame's
// left, top and right edges down to the screen's last row.
void DrawPreviewPage(GraphicsScreen& screen);

}  // namespace zek

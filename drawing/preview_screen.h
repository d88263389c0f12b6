#pragma once
#include "drawing/destination.h"
#include "platform/graphics_screen.h"
#include "platform/services.h"

namespace zek {

// The preview on the graphics screen as a destination: outlines as lines in one outline
// colour, the emblem halves flood-filled from their seeds, dots as black discs, and each
// character of text as the screen font's glyph, enlarged and turned, centred on the middle
// of the wording's band. Colours, greys and line state do not change the preview: its
// outline colour is the one it is made with. Positions go through PageToScreen into the
// screen's world coordinates.
class PreviewScreen final : public DrawingDestination {
 public:
  // `cornerBlock` is the blank top-left block put back after each glyph, which the glyph
  // drawing borrows as scratch (see RotatedGlyph).
  PreviewScreen(Services& services, int outlineColour, const PixelBlock& cornerBlock = {})
      : services_(services), outlineColour_(outlineColour), cornerBlock_(cornerBlock) {}

  void SetGrey(float) override {}
  void SetRgbColour(float, float, float) override {}
  void BeginPath(PagePoint start) override { current_ = start; }
  void LineTo(PagePoint to, float width, LineCap cap) override;
  void FillPath(const PathFill& fill) override;
  void FillPathGrey(float level, const PathFill& fill) override;
  void Dot(PagePoint centre, float size, float previewRadius) override;
  void Text(std::string_view text, PagePoint baselineStart, PagePoint bandCentre, float angle, float size,
            Font font) override;

 private:
  Services& services_;
  int outlineColour_;
  PixelBlock cornerBlock_;
  PagePoint current_;
};

// The white page of the preview on the cleared graphics screen, from the page frame's
// left, top and right edges down to the screen's last row; leaves the text colour 0.
void DrawPreviewPage(Services& services);

}  // namespace zek

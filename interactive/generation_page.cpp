#include "interactive/generation_page.h"

#include <string_view>

#include "base/palette.h"
#include "canvas/preview_screen.h"
#include "drawing/fan_out.h"
#include "logo/composition.h"

namespace zek {

namespace {

// The colour that the wording's glyphs were printed in before they were drawn.
constexpr int kGlyphCellColour = PaletteDarkGrey;

}  // namespace

void DrawGenerationPage(const LogoOptions& options, Services& services, const PixelBlock& cornerBlock) {
  services.Colour(PaletteLightGrey);
  services.Clear();
  LogoDrawing drawing;
  if (services.Mode() == ScreenMode::Graphics) {
    DrawPreviewPage(services.Graphics());
    services.Colour(PaletteBlack);
    PreviewScreen preview(services.Graphics(), PaletteBlack);
    drawing = DrawLogo(options, preview);
    if (const std::optional<char> last = preview.LastCharacter()) {
      services.Colour(kGlyphCellColour);
      services.Locate(1, 1);
      services.PrintLine(std::string_view(&*last, 1));
      services.Graphics().Put(0, 0, cornerBlock, PutMode::Copy);
    }
  } else {
    // Nothing to see, but the wording is measured all the same.
    DestinationFanOut nowhere{};
    drawing = DrawLogo(options, nowhere);
  }
  for (int i = 0; i < drawing.UnlistedCharacters; ++i)
    services.Tone(UnlistedCharacterHertz, UnlistedCharacterTicks);
}

}  // namespace zek

#pragma once
#include "canvas/graphics_screen.h"
#include "console/services.h"
#include "logo/logo_options.h"

namespace zek {

// The warning tone for a character of the wording that the width tables do not list.
inline constexpr float UnlistedCharacterHertz = 500, UnlistedCharacterTicks = 1;

// The generation run's screen: clears it, and on the graphics screen draws the white
// preview page and the logo on it, outlined in black; the text screen shows no drawing.
// Each character of the wording that the width tables do not list sounds the warning tone
// (as often as the layout measures it). The glyphs of the wording are the screen font's:
// the top-left text cell is left as printing the last of them there in colour 8 and then
// putting `cornerBlock` back over its top leaves it, with the cursor at the start of row 2.
void DrawGenerationPage(const LogoOptions& options, Services& services, const PixelBlock& cornerBlock);

}  // namespace zek

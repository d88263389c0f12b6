/*
 * Draws the title screen's words, emblem, logo, menu bullets and sparkles, and a bouncing block.
 * The screen's pixels are the state these functions share: several read colours back to decide
 * what to paint. The logo's outline colour ties three together: DrawTitleLogo draws with it,
 * ShadeMonogram fills up to it, and SparkleStep spares it. The logo therefore has to be drawn
 * before the shading, and the shading before the sparkles.
 */
#include "interactive/title_graphics.h"

#include <cmath>
#include <string>

#include "interactive/program.h"
#include "canvas/preview_screen.h"
#include "logo/composition.h"
#include "base/number_format.h"
#include "base/palette.h"

namespace zek {

void DrawBigLetters(Services& services, std::string_view text, int column, int row, int letterColour,
                    int backgroundColour, int shadowColour, int scale) {
  GraphicsScreen& screen = services.Graphics();
  const int s = scale;
  // Text cells are 8 by 16 pixels and counted from 1: column 20, row 2 begins at pixel (152, 16).
  const int x0 = 8 * (column - 1), y0 = 16 * (row - 1);
  services.Colour(PaletteDarkGrey);
  for (size_t index = 0; index < text.size(); ++index) {
    const int k = static_cast<int>(index) + 1;
    services.Locate(1, 1);
    services.PrintLine(std::string(1, text[index]));
    const int left = x0 + (k - 1) * 8 * s;
    for (int i = 0; i <= 7; ++i)
      for (int j = 0; j <= 15; ++j)
        if (screen.GetPixel(i, j) != 0)
          screen.FilledBox(left + i * s, y0 + j * s, left + i * s + s, y0 + j * s + s, letterColour);
    // The shadow reaches up to 2 * s pixels (6 at scale 3) into columns this scan has yet to
    // visit, so shadow pixels met later must be left alone; painting background over them would
    // wipe the shadow out.
    for (int px = left; px <= x0 + k * 8 * s; ++px) {
      for (int py = y0; py <= y0 + 16 * s; ++py) {
        if (screen.GetPixel(px, py) == letterColour) {
          for (int g = 1; g <= 2 * s; ++g)
            if (screen.GetPixel(px + g, py - g) != letterColour) screen.SetPixel(px + g, py - g, shadowColour);
        } else if (screen.GetPixel(px, py) != shadowColour) {
          screen.SetPixel(px, py, backgroundColour);
        }
      }
    }
  }
  services.Locate(1, 1);
  services.PrintLine(" ");
}

void DrawTitleLogo(ProgramState& state, Services& services) {
  SetTitleLogoPresets(state.Options);
  PreviewScreen screen(services.Graphics(), TitleLogoOutlineColour);
  DrawLogo(state.Options, screen);
}

void DrawTitleGraphics(ProgramState& state, Services& services) {
  DrawBigLetters(services, "ZEK", 20, 2, PaletteLightGreen, PaletteBlack, PaletteGreen, 3);
  DrawBigLetters(services, "LOGO", 33, 2, PaletteLightRed, PaletteBlack, PaletteRed, 3);
  services.Colour(PaletteWhite);
  // Both preset calls write to the same options, so the emblem is drawn before DrawTitleLogo sets
  // its own.
  SetTitleEmblemPresets(state.Options);
  PreviewScreen emblem(services.Graphics(), TitleEmblemOutlineColour);
  DrawTitleEmblem(state.Options, emblem);
  DrawTitleLogo(state, services);
}

void DrawMenuBullet(Services& services, int item) {
  GraphicsScreen& screen = services.Graphics();
  const float x = 67, y = 32.0f * item + 87;
  // The white ring is the border that stops the fill; redrawing it in magenta then hides it.
  screen.Circle(x, y, 8, PaletteWhite);
  screen.FloodFill(61, y, PaletteMagenta, PaletteWhite);
  screen.Circle(x, y, 8, PaletteMagenta);
}

void ShadeMonogram(Services& services) {
  for (float x : {225.0f, 273.0f, 321.0f}) services.Graphics().FloodFill(x, 400, PaletteDarkGrey, TitleLogoOutlineColour);
}

void SparkleStep(Services& services) {
  const float r1 = services.Random(), r2 = services.Random(), r3 = services.Random();
  const float x = static_cast<float>(RoundHalfEven(r1 * 145.0f + 215.0f));
  const float y = static_cast<float>(RoundHalfEven(r2 * 55.0f + 378.0f));
  // An r3 from 0 up to 0.2 gives k 0 and light red; higher values put dark grey back, also over
  // earlier red.
  const int k = static_cast<int>(std::floor(r3 * 5.0f));
  const int colour = k == 0 ? PaletteLightRed : PaletteDarkGrey;
  // Pixels of the dark and the bright colours sparkle (the monogram's shading and earlier
  // sparkles), its outline never.
  const int pixel = services.Graphics().GetPixel(x, y);
  if (pixel > PaletteLightGrey && pixel != TitleLogoOutlineColour) services.Graphics().SetPixel(x, y, colour);
}

void BounceBlock(Services& services, const PixelBlock& block) {
  GraphicsScreen& screen = services.Graphics();
  float t0 = Pi, t1 = 2 * Pi, amp = 1;
  int x = 20;
  for (;;) {
    for (float t = t0; t <= t1; t += 0.02f) {
      ++x;
      const float h = std::fabs(std::cos(t)) * amp * 400;
      // The bounce loses height only near the ground: at amp 1, where |cos t| is below 0.0125.
      if (h < 5) amp *= 0.88f;
      if (x % 5 == 0) {
        // The second Xor at the same position restores the pixels beneath, so the block leaves no
        // trail.
        screen.Put(static_cast<float>(x) + t, h, block, PutMode::Xor);
        Pause(services, 15);
        screen.Put(static_cast<float>(x) + t, h, block, PutMode::Xor);
      }
      if (x > 590) return;
    }
    t0 = t1;
    t1 = t0 + 2 * Pi;
    if (amp < 0.01f) return;
  }
}

}  // namespace zek

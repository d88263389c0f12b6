/*
 * Plays the closing sequence and ends the program. On the graphics screen it redraws the title
 * logo through ever larger world windows, then lifts a block of pixels off the picture and hands
 * it to BounceBlock. Both screen modes finish with a cleared screen and a ProgramEnd exception.
 */
#include <cmath>

#include "interactive/program.h"
#include "interactive/title_graphics.h"
#include "base/failure.h"

namespace zek {

// Control never comes back to the caller in the normal way, which is why MainMenu has no return
// after its call for choice 4.
void ExitAnimation(ProgramState& state, Services& services) {
  // The text screen goes straight to the final clear, as all the steps in here need the graphics
  // screen.
  if (services.Mode() == ScreenMode::Graphics) {
    GraphicsScreen& screen = services.Graphics();
    services.Clear();
    DrawTitleLogo(state, services);
    Pause(services, 50);
    // The single-precision sum passes 2.4 before reaching it, so this draws six frames.
    for (float s = 1.2f; s <= 2.4f; s += 0.2f) {
      // The zoom grows faster than s: 1.2 gives about 1.24 and 2.2 about 5.67, so the window
      // widens from about 875 to 3983 units and what is drawn in its units shrinks at a growing
      // rate.
      const float zoom = std::pow(s, s);
      screen.SetWorldWindow(0, 0, 702.9f * zoom, 526.9f * zoom, false);
      services.Clear();
      DrawTitleLogo(state, services);
      Pause(services, 50);
    }
    // Replaces the last zoomed window with one of 640 by 480 units before the block's coordinates
    // are used.
    screen.SetWorldWindow(0, 0, 639, 479, true);
    const PixelBlock block = screen.Save(31, 410, 63, 445);
    // XOR of the pixels with their own copy gives colour 0, so the block vanishes from its place
    // while the copy stays for BounceBlock. This works only while nothing is drawn there after the
    // Save.
    screen.Put(31, 410, block, PutMode::Xor);
    BounceBlock(services, block);
    screen.ResetWorldWindow();
  }
  services.Clear();
  // Thrown last, since no statement after it would run; the 0 travels in the exception.
  throw ProgramEnd{0};
}

}  // namespace zek

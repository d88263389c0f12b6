#pragma once
#include "drawing/destination.h"
#include "logo/logo_options.h"

namespace zek {

// What drawing the logo found that its caller may want to tell: the number of characters
// measured that the width tables do not list (the whole line's measure and each
// character's own count each; the two fixed wordings have none).
struct LogoDrawing {
  int UnlistedCharacters = 0;
};

// Draws every element of the logo into `destination`: the lower and the upper wording
// line, the three monogram letters, the two separator dots and the two emblem halves.
// Radius, centre, colour scheme and language come from the options; in colour scheme 2
// the black of the wording and the emblem halves' colours are set before each is drawn,
// in the White and Reversed versions the white ink once at the start. The mark leaves out
// the wording and the dots.
LogoDrawing DrawLogo(const LogoOptions& options, DrawingDestination& destination);

// The emblem alone, for the title screen: each half's outline, filled on the preview in
// the title's brown and green. The caller sets the title emblem presets first.
void DrawTitleEmblem(const LogoOptions& options, DrawingDestination& destination);

// The presets of the title screen, written into the options that the dialog overwrites
// later. The emblem: R 3 at (26, PageHeight - 2.75). The title logo (also the exit
// animation's): R 10 at (17, PageHeight - 21) in colour scheme 2.
void SetTitleEmblemPresets(LogoOptions& options);
void SetTitleLogoPresets(LogoOptions& options);

}  // namespace zek

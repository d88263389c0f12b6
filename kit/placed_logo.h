#pragma once
#include <string>

#include "base/result.h"
#include "logo/logo_options.h"

namespace zek {

// Pictures that place the logo on a ground of their own, each a PNG drawn at its size.

// Where the logo's circle goes in a picture of Width x Height pixels: its centre, in
// pixels from the top-left corner, and its diameter.
struct LogoPlacement {
  int Width = 0, Height = 0;
  double CentreX = 0, CentreY = 0, Diameter = 0;
};

// The logo of `logo` (its wording and version) placed on `ground` (opaque), titled `title`.
Result<std::string> PlacedLogoPng(LogoOptions logo, const LogoPlacement& placement, LogoGround ground,
                                  const std::string& title);

// The card that link previews show with a link, 1200 x 630: the logo on white in the
// middle, its circle two thirds of the height across, so that previews which crop the card
// to a square or round its corners leave it whole.
LogoPlacement SocialCard();

// The square post for social media: the logo on white, 1080 x 1080, a tenth of the width
// clear on every side.
LogoPlacement SquarePost();

// A background for video meetings, 1920 x 1080: the logo in the top right corner, clear of
// the middle where the speaker sits and of the bottom where the programs put names.
LogoPlacement MeetingBackground();

// The dark ground of the dark backgrounds: the logo's dark green.
LogoGround DarkGreenGround();

}  // namespace zek

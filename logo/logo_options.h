#pragma once
#include <string>

#include "drawing/paper.h"

namespace zek {

// The language of the wording: the dialog's answer 1 or 2, none before the dialog (the
// title screen's logo has no wording).
enum class LogoLanguage { None, English, Local };

// The dialog's answer 1 (grey levels for a black-and-white printer) or 2 (colours).
enum class LogoColours { None, BlackWhite, Colours };

// The user's choices for one run (the title screen writes its presets here too).
struct LogoOptions {
  LogoLanguage Language = LogoLanguage::None;
  std::string UpperWording;
  std::string LowerWording;
  float WordingSizeFactor = 0;  // one sixth once a language is chosen
  LogoColours ColourScheme = LogoColours::None;
  float Radius = 0;             // cm
  float CentreX = 0;            // cm from the left page edge
  float CentreY = 0;            // cm from the bottom page edge
  PaperSize Paper = PaperSize::Original;  // the paper the PostScript file names
};

}  // namespace zek

#pragma once
#include <string>

namespace zek {

// The user's choices for one run (the title screen writes its presets here too).
struct LogoOptions {
  std::string Language;        // "1" English, "2" the second language, "" before the dialog
  std::string UpperWording;
  std::string LowerWording;
  float WordingSizeFactor = 0;  // one sixth once a language is chosen
  float ColourScheme = 0;       // 1 black/white, 2 colours
  float Radius = 0;             // cm
  float CentreX = 0;            // cm from the left page edge
  float CentreY = 0;            // cm from the bottom page edge
};

}  // namespace zek

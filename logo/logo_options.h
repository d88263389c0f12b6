#pragma once
#include <string>

#include "drawing/page_geometry.h"
#include "drawing/paper.h"

namespace zek {

// The language of the wording: the dialog's answer 1 or 2, none before the dialog (the
// title screen's logo has no wording).
enum class LogoLanguage { None, English, Local };

// The logo's version: the dialog's answer 1 (grey levels for a black-and-white printer)
// or 2 (colours), or one that only the command line, the web page and the kit ask for:
// Black, one solid ink, every part in pure black; White, the same in pure white, for dark
// grounds; Reversed, for dark grounds in colour, the wording, the monogram and the dots
// white and the emblem in its two colours.
enum class LogoColours { None, BlackWhite, Colours, Black, White, Reversed };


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
  // The mark: the monogram and the emblem alone, without the wording and the dots, on a
  // canvas fitted to them.
  bool Mark = false;
  LogoGround Ground{};  // of the PDF, the SVG and the PNG
};

}  // namespace zek

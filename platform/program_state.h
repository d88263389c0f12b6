#pragma once
#include <memory>
#include <string>

#include "platform/graphics_screen.h"
#include "platform/text_file.h"

namespace zek {

// Everything the program remembers between its steps, grouped by the part of the program
// that owns it. A restart is `state = ProgramState{}`: every number 0, every text empty,
// every file closed (by its owner's destructor).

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

// The five drawing constants set together at start-up and at every page drawing.
struct FrameBlock {
  float LineCap = 0;
  float ScreenHeight = 0;
  float ScreenScaleY = 0;
  float PageHeight = 0;
  float LineWidth = 0;
};

// A point of the page frame: cm from the left edge, cm down from the top edge.
struct PagePoint {
  float X = 0;
  float Y = 0;
};

struct DrawingState {
  FrameBlock Frame;
  PagePoint CurrentPoint;
  PagePoint NextPoint;
  float StartNewPath = 0;
  float ScreenColour = 0;
  float TitleLogo = 0;
  float WordingFontSize = 0;
  float DotAngleOffset = 0;
  int FontCode = 0;
  PixelBlock CornerBlock;  // the blank top-left block that the wording's glyphs borrow
};

struct PostScriptState {
  int OutputDevice = 0;  // 1 while ZEK-LOGO.PS is open for the drawing
  float LastLineWidth = 0;
  float LastLineCap = 0;
  std::unique_ptr<TextFileWriter> File;
};

struct ProgramState {
  int ScreenMode = 0;   // 12 graphics screen, 0 text screen
  float LoopsPerMs = 0;
  LogoOptions Options;
  DrawingState Drawing;
  PostScriptState PostScript;
};

}  // namespace zek

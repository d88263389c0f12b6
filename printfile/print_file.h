#pragma once
#include <functional>
#include <string>

#include "base/result.h"
#include "drawing/destination.h"
#include "drawing/outline.h"
#include "drawing/page_geometry.h"

namespace zek {

// The print shop's file as the module that alone loads LittleCMS (Module::PrintFile), so
// that no other run loads it: PrintFiles are the entry points of its table (base/module.h).

// A round sticker's cut line and the white disc under the logo, in cm from the
// lower-left page corner; none while CutRadius is 0.
struct StickerCut {
  double CentreX = 0, CentreY = 0;
  double CutRadius = 0;
  double GroundRadius = 0;  // the cut's and the bleed's
};

// The print file's drawing and settings (PdfxSettings and PrintDrawing's).
struct PrintFileJob {
  CanvasBox Box;  // the trim box
  std::function<void(DrawingDestination&)> Draw;
  std::function<void(DrawingDestination&)> Back;  // a second page, when set (a card's back)
  TextOutlineFunction TextOutline = nullptr;  // none: the module's own, fonts/text_outline.h's
  double BleedMm = 0;
  bool SpotColours = false;
  bool WhiteInk = false;      // the white parts printed in the spot colour White
  std::string OutputProfile;  // the profile's path; empty: DefaultOutputProfilePath
  std::string Title = "ZEK-LOGO";
  std::string Date;
  StickerCut Sticker;
};

// A colour as a press's inks, each from 0 to 1, and the profile that gave them.
struct PrintInks {
  double Cyan = 0, Magenta = 0, Yellow = 0, Black = 0;
  std::string Profile;  // its description, or its file's name when it has none
};

struct PrintFiles {
  // PdfxFile's bytes of the drawing, or the reason why the profile cannot be used or the
  // file cannot be made (no font, a failure of LittleCMS or of the compression, no memory).
  Result<std::string> (*Pdfx)(const PrintFileJob& job);
  // Whether the profile in `path` (empty: DefaultOutputProfilePath) can be used, and if
  // not why.
  Result<void> (*CheckProfile)(const std::string& path);
  // What the profile in `path` (as above) makes of an sRGB colour, as the print file's
  // colours are converted, and its own description, for a sheet that gives the inks.
  Result<PrintInks> (*Inks)(const std::string& path, double red, double green, double blue);
};

}  // namespace zek

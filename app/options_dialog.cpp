#include "app/options_dialog.h"

#include <cmath>

#include "logo/composition.h"
#include "platform/keys.h"
#include "postscript/postscript_file.h"

namespace zek {

namespace {

constexpr float kPageWidth = 21;
constexpr float kMinimumRadius = 0.1f;
constexpr float kMaximumRadius = 10;

// The language block, from row 16; it is printed again over the same rows until the
// answer is "1" or "2".
void AskLanguage(LogoOptions& options, Services& services) {
  for (;;) {
    services.Locate(16, 1);
    services.PrintLine();
    services.Colour(15);
    services.PrintLine("TITLE:");
    services.Colour(7);
    services.Print("Enter ");
    services.Colour(11);
    services.Print("1");
    services.Colour(7);
    services.PrintLine(" for KORVALD UNIVERSITY OF FELLAND SCIENCES");
    services.Print("or");
    services.Colour(11);
    services.Print(" 2");
    services.Colour(7);
    const std::string answer = services.InputText(" for KORVALDS FELLANDSUNIVERSITET");
    if (answer == "1") {
      options.UpperWording = "KORVALD UNIVERSITY";
      options.LowerWording = "OF FELLAND SCIENCES";
    } else if (answer == "2") {
      options.UpperWording = "K O R V A L D S";
      options.LowerWording = "F E L L A N D S U N I V E R S I T E T";
    } else {
      continue;
    }
    options.Language = answer;
    options.WordingSizeFactor = 0.1666667f;
    return;
  }
}

void AskColourScheme(LogoOptions& options, Services& services) {
  services.Print("Enter");
  services.Colour(11);
  services.Print(" 1");
  services.Colour(7);
  services.PrintLine(" for black/white Laser printer");
  services.Print("Enter");
  services.Colour(11);
  services.Print(" 2");
  services.Colour(7);
  services.Print(" for ");
  services.Colour(2);
  services.Print("Z");
  services.Colour(6);
  services.Print("E");
  services.Colour(2);
  services.Print("K");
  services.Colour(7);
  services.Print(" Colors (Color PostScript Laser printer)");
  options.ColourScheme = std::floor(services.InputNumber(""));
  if (options.ColourScheme < 1 || options.ColourScheme > 2) options.ColourScheme = 1;
}

void AskRadius(LogoOptions& options, Services& services) {
  services.Print("Enter");
  services.Colour(11);
  services.Print(" Radius");
  services.Colour(7);
  options.Radius = services.InputNumber(" of LOGO (0.1 to 10 cm)");
  if (options.Radius < kMinimumRadius) options.Radius = kMinimumRadius;
  if (options.Radius > kMaximumRadius) options.Radius = kMaximumRadius;
}

// The range part of a centre question, " ( 3 to 18 cm)", and the answer limited to it.
float AskCentreWithin(float low, float high, Services& services) {
  services.Print(" of page (");
  services.PrintNumber(low);
  services.Print("to");
  services.PrintNumber(high);
  services.Print("cm)");
  float answer = services.InputNumber("");
  if (answer < low) answer = low;
  if (answer > high) answer = high;
  return answer;
}

void AskCentre(LogoOptions& options, float pageHeight, Services& services) {
  services.Print("Enter");
  services.Colour(11);
  services.Print(" X-center");
  services.Colour(7);
  services.Print(" of LOGO from");
  services.Colour(10);
  services.Print(" LEFT");
  services.Colour(7);
  options.CentreX = AskCentreWithin(options.Radius, kPageWidth - options.Radius, services);

  services.Print("Enter");
  services.Colour(11);
  services.Print(" Y-center");
  services.Colour(7);
  services.Print(" of LOGO from ");
  services.Colour(10);
  services.Print("TOP");
  services.Colour(7);
  // The user counts from the top edge; the program keeps the height above the bottom edge.
  options.CentreY = pageHeight - AskCentreWithin(options.Radius, pageHeight - options.Radius, services);
}

}  // namespace

void RunOptionsDialog(ProgramState& state, Services& services) {
  LogoOptions& options = state.Options;
  AskLanguage(options, services);
  AskColourScheme(options, services);
  AskRadius(options, services);
  AskCentre(options, state.Drawing.Frame.PageHeight, services);
  const std::string key = AskPreviewOrMake(services);
  // The wording's glyphs are drawn in the top-left corner and wiped with this blank block.
  if (state.ScreenMode == Services::GraphicsMode) state.Drawing.CornerBlock = services.Graphics().Save(0, 0, 8, 13);
  if (key != keys::Enter) BeginPostScriptFile(state, services);
  DrawGenerationPage(state, services);
}

std::string AskPreviewOrMake(Services& services) {
  services.Clear();
  services.Locate(5, 1);
  services.Colour(7);
  services.Print("PRESS");
  services.Colour(11);
  services.Print(" ENTER");
  services.Colour(7);
  services.PrintLine(" TO ONLY PREVIEW LOGO");
  services.Print("PRESS");
  services.Colour(11);
  services.Print(" Y");
  services.Colour(7);
  services.PrintLine(" TO MAKE ZEK-LOGO.PS and ZEK-LOGO.EPS");
  std::string key;
  for (;;) {
    key = services.WaitKey();
    if (key == "y") key = "Y";
    if (key == "Y" || key == keys::Enter) break;
  }
  services.Clear();
  return key;
}

}  // namespace zek

/*
 * Draws the main menu on the graphics or the text screen and acts on its keys. The outer loop of
 * MainMenu redraws through DrawMenu, and the inner one takes keys until a choice leaves it. Choice
 * 1 runs the options dialog and returns to the caller, 2 prints and has the menu drawn again, 3 or
 * F1 shows the help, and 4 leaves by an exception.
 */
#include "app/options_dialog.h"
#include "app/program.h"
#include "app/serial_printing.h"
#include "app/title_graphics.h"
#include "help/help_pager.h"
#include "console/keys.h"
#include "base/palette.h"

namespace zek {

namespace {

// The first choice's row; the others follow two rows apart. It must agree with the rows of the
// numbers in DrawMenu.
constexpr int kMenuTop = 8;
constexpr int kNumberColumn = 8;
constexpr int kTextColumn = 12;
constexpr const char* kCreditBanner = "ZEK Logo maker 1.0  -  by the ZEK logo team, free for every member of ZEK";

void DrawMenu(ProgramState& state, Services& services) {
  const bool graphics = services.Mode() == ScreenMode::Graphics;
  services.Clear();
  if (graphics) {
    DrawTitleGraphics(state, services);
  } else {
    services.Colour(PaletteLightGreen);
    services.Locate(2, 8);
    services.PrintLine("PostScript and Encapsulated PostScript files of ZEK Logo");
  }
  services.Locate(6, 6);
  services.PrintLine(kCreditBanner);

  services.Colour(PaletteWhite);
  for (int i = 1; i <= 4; ++i) {
    // Gives rows 8, 10, 12 and 14 for 1 to 4, the same rows as kMenuTop to kMenuTop + 6 for the
    // texts.
    services.Locate(6 + 2 * i, kNumberColumn);
    services.PrintNumber(static_cast<float>(i));
    services.PrintLine();
    if (graphics) DrawMenuBullet(services, i);
  }
  if (!graphics) services.Colour(PaletteWhite, PaletteBlack);

  // On the text screen the first two choices carry a blinking warning right behind them.
  auto choiceWithWarning = [&](int row, std::string_view text, std::string_view warning) {
    services.Locate(row, kTextColumn);
    services.Print(text);
    if (graphics) return;
    services.PrintLine(PaletteLightRed + PaletteBlinking, warning);
    services.Colour(PaletteWhite);
  };
  choiceWithWarning(kMenuTop, "   SAVE ZEK Logo in files: ZEK-LOGO.PS and ZEK-LOGO.EPS ",
                    " YOU NEED A VGA MONITOR TO SEE LOGOS!");
  choiceWithWarning(kMenuTop + 2, "   TAKE ZEK-LOGO.PS file and Print through COM port to printer ",
                    "HOWEVER, YOU CAN STILL CREATE OR PRINT THEM.");
  services.Locate(kMenuTop + 4, kTextColumn);
  services.PrintLine("   HELP on Printing ZEK-LOGO.PS and ZEK-LOGO.EPS");
  services.Locate(kMenuTop + 6, kTextColumn);
  services.PrintLine("   EXIT PROGRAM ");
  if (graphics) ShadeMonogram(services);
}

}  // namespace

void MainMenu(ProgramState& state, Services& services) {
  // Taken once for all turns of the loop, while DrawMenu asks for the mode at each drawing.
  const bool graphics = services.Mode() == ScreenMode::Graphics;
  for (;;) {
    DrawMenu(state, services);
    for (;;) {
      // The graphics screen twinkles between polls; the text screen has nothing to do
      // until a key comes.
      if (graphics) SparkleStep(services);
      const std::string key = graphics ? services.InKey() : services.WaitKey();
      // An empty key means that the poll found none; going round again keeps the sparkle moving.
      if (key.empty()) continue;
      if (key == "1") {
        RunOptionsDialog(state, services);
        return;
      }
      // No return is needed, because ExitAnimation throws ProgramEnd and the tests below are not
      // reached.
      if (key == "4") ExitAnimation(state, services);
      if (key == "2") {
        PrintFileToSerialPort(services);
        // Leaves only the inner loop, so the outer one draws the menu afresh after the printing.
        break;
      }
      if (key == "3" || key == keys::F1) HelpPager(services);
      // Reached after the help and after keys that mean nothing here: what was typed ahead is
      // dropped, so it cannot pick a choice by accident.
      services.DiscardKeys();
    }
  }
}

}  // namespace zek

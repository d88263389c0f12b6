#include "interactive/options_dialog.h"
#include "interactive/program.h"
#include "interactive/serial_printing.h"
#include "interactive/title_graphics.h"
#include "help/help_pager.h"
#include "console/keys.h"
#include "base/palette.h"

#include <string>
#include <vector>

namespace zek {

namespace {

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

// A click on one of the menu's four lines is that line's key while the menu waits for
// one, and nowhere else: the lines stay on the screen under the dialog's questions.
class MenuClicks {
 public:
  explicit MenuClicks(Services& services) : services_(services) {
    std::vector<ClickableRow> rows;
    for (int i = 1; i <= 4; ++i) rows.push_back({kMenuTop + 2 * (i - 1), std::to_string(i)});
    services_.OfferClicks(std::move(rows));
  }
  ~MenuClicks() { services_.OfferClicks({}); }
  MenuClicks(const MenuClicks&) = delete;
  MenuClicks& operator=(const MenuClicks&) = delete;

 private:
  Services& services_;
};

// The menu's key: a choice's digit, F1, or a click on a choice's line. The graphics
// screen twinkles between polls; the text screen has nothing to do until a key comes.
std::string WaitForChoice(Services& services, bool graphics) {
  const MenuClicks clicks(services);
  if (!graphics) return services.WaitKey();
  for (;;) {
    SparkleStep(services);
    std::string key = services.InKey();
    if (!key.empty()) return key;
  }
}

}  // namespace

Result<void> MainMenu(ProgramState& state, Services& services) {
  const bool graphics = services.Mode() == ScreenMode::Graphics;
  for (;;) {
    DrawMenu(state, services);
    for (;;) {
      const std::string key = WaitForChoice(services, graphics);
      if (key == "1") return RunOptionsDialog(state, services);
      if (key == "4") ExitAnimation(state, services);
      if (key == "2") {
        PrintFileToSerialPort(services);
        break;
      }
      if (key == "3" || key == keys::F1) HelpPager(services);
      services.DiscardKeys();
    }
  }
}

}  // namespace zek

/*
 * Tells which PostScript files were saved and holds the run until a key other than F1 is pressed.
 * ReportCompletion draws the report once through ShowCompletionReport and then loops over WaitKey.
 * Each F1 runs HelpPager and goes back to waiting.
 */
#include "app/completion_report.h"

#include "help/help_pager.h"
#include "console/keys.h"
#include "base/palette.h"

namespace zek {

void ShowCompletionReport(Services& services, bool psSaved, bool epsSaved) {
  if (psSaved || epsSaved) {
    services.Colour(PaletteLightCyan);
    services.Locate(18, 47);
    services.PrintLine(psSaved && epsSaved ? "Saved in two PostScript files:" : "Saved in one PostScript file:");
    if (psSaved) {
      services.Locate(19, 47);
      services.Print("PostScript (PS): ZEK-LOGO.PS");
    }
    if (epsSaved) {
      // Each file has a fixed row, so with the EPS file alone row 19 is left unwritten.
      services.Locate(20, 47);
      services.Print("Encapsulated PS: ZEK-LOGO.EPS");
    }
  } else {
    services.Colour(PaletteWhite);
    services.Locate(18, 47);
    services.PrintLine("No PostScript files made");
  }
  services.Colour(PaletteYellow);
  services.Locate(22, 50);
  services.PrintLine("Press [F1] for HELP");
  services.Locate(23, 50);
  services.PrintLine("or any other key when ready");
}

void ReportCompletion(Services& services, bool psSaved, bool epsSaved) {
  ShowCompletionReport(services, psSaved, epsSaved);
  for (;;) {
    const std::string key = services.WaitKey();
    // Set before the key is looked at, so both the help and the caller start from light grey.
    services.Colour(PaletteLightGrey);
    if (key != keys::F1) return;
    HelpPager(services);
  }
}

}  // namespace zek

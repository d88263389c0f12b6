#include "interactive/completion_report.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "help/help_pager.h"
#include "interactive/generation_page.h"
#include "console/keys.h"
#include "base/palette.h"

namespace zek {

namespace {

// The rows of the report: the heading, a row for each PostScript file, then the others,
// and the keys, which go down as far as the other files need; where the screen is too low
// for them all, the whole report moves up.
constexpr int kHeadingRow = 18, kColumn = 47;
constexpr int kOtherFilesBelow = 3, kKeysBelow = 4;  // rows below the heading

// How the report names a file other than the PostScript files.
const char* KindOf(FileFormat format) {
  switch (format) {
    case FileFormat::Pdf: return "PDF document:    ";
    case FileFormat::Svg: return "SVG picture:     ";
    case FileFormat::Png: return "PNG picture:     ";
    case FileFormat::Pdfx: return "PDF for print:   ";
    case FileFormat::Ico: return "Icon:            ";
    default: return "";
  }
}

}  // namespace

void ShowCompletionReport(Services& services, const std::vector<FileFormat>& saved) {
  const auto has = [&saved](FileFormat format) { return std::ranges::find(saved, format) != saved.end(); };
  const bool psSaved = has(FileFormat::Ps), epsSaved = has(FileFormat::Eps);
  const int others = static_cast<int>(saved.size()) - psSaved - epsSaved;
  const int keysBelow = std::max(kKeysBelow, kOtherFilesBelow + others);
  const int heading = std::min(kHeadingRow, services.Rows() - keysBelow - 1);
  if (psSaved || epsSaved) {
    services.Colour(PaletteLightCyan);
    services.Locate(heading, kColumn);
    services.PrintLine(psSaved && epsSaved ? "Saved in two PostScript files:" : "Saved in one PostScript file:");
    if (psSaved) {
      services.Locate(heading + 1, kColumn);
      services.Print("PostScript (PS): ZEK-LOGO.PS");
    }
    if (epsSaved) {
      services.Locate(heading + 2, kColumn);
      services.Print("Encapsulated PS: ZEK-LOGO.EPS");
    }
  } else {
    services.Colour(PaletteWhite);
    services.Locate(heading, kColumn);
    services.PrintLine("No PostScript files made");
  }
  int row = heading + kOtherFilesBelow;
  services.Colour(PaletteLightCyan);
  for (const FileFormat format : saved) {
    if (format == FileFormat::Ps || format == FileFormat::Eps) continue;
    services.Locate(row++, kColumn);
    services.Print(std::string(KindOf(format)) + FileNameOf(format));
  }
  row = heading + keysBelow;
  services.Colour(PaletteYellow);
  services.Locate(row, 50);
  services.PrintLine("Press [F1] for HELP");
  services.Locate(row + 1, 50);
  // On the text screen's last row, a new line would move the whole screen up.
  const std::string_view last = "or any other key when ready";
  if (row + 1 < services.Rows()) services.PrintLine(last);
  else services.Print(last);
}

void ReportCompletion(Services& services, const std::vector<FileFormat>& saved) {
  ShowCompletionReport(services, saved);
  for (;;) {
    const std::string key = services.WaitKey();
    services.Colour(PaletteLightGrey);
    if (key != keys::F1) return;
    HelpPager(services);
  }
}

void ShowFinishedRun(Services& services, const LogoOptions& options, const std::vector<FileFormat>& saved) {
  services.SetGraphicsMode();
  const PixelBlock cornerBlock = services.Graphics().Save(0, 0, 8, 13);
  DrawGenerationPage(options, services, cornerBlock);
  ShowCompletionReport(services, saved);
}

}  // namespace zek

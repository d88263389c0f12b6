#include "app/options_dialog.h"

#include "app/completion_report.h"
#include "app/generation_page.h"
#include "app/logo_files.h"
#include "base/palette.h"
#include "console/keys.h"
#include "drawing/geometry.h"
#include "files/file_replacement.h"

namespace zek {

namespace {

// The dialog's colours: its text, the answers to type, the headings and the page edges.
constexpr int kText = PaletteLightGrey;
constexpr int kAnswer = PaletteLightCyan;
constexpr int kHeading = PaletteWhite;
constexpr int kEdge = PaletteLightGreen;

// Esc typed at a question leaves the line input while this lives.
class EscapeLeavesInput {
 public:
  explicit EscapeLeavesInput(Services& services) : services_(services) { services_.EscapeLeavesInput(true); }
  ~EscapeLeavesInput() { services_.EscapeLeavesInput(false); }
  EscapeLeavesInput(const EscapeLeavesInput&) = delete;
  EscapeLeavesInput& operator=(const EscapeLeavesInput&) = delete;

 private:
  Services& services_;
};

// Blanks the cells of a line input that the answer filled, from `row`, `column` to the
// end of the answer's last row: on the graphics screen the title logo shows around the
// answer, and a blank cell covers its pixels, so only the answer's characters go.
void BlankAnswer(Services& services, int row, int column) {
  const int lastRow = services.CursorRow() - 1;
  for (; row <= lastRow; ++row, column = 1) {
    for (; column <= TextScreen::Columns; ++column) {
      if (services.ReadCell(row, column).character == ' ') continue;
      services.Locate(row, column);
      services.Print(" ");
    }
  }
}

// The language block, from row 16; it is printed again over the same rows until the
// answer is "1" or "2", with the refused answer blanked first.
void AskLanguage(LogoOptions& options, Services& services) {
  for (;;) {
    services.Locate(16, 1);
    services.PrintLine();
    services.PrintLine(kHeading, "TITLE:");
    services.Print(kText, "Enter ");
    services.Print(kAnswer, "1");
    services.Print(kText, " for ");
    services.PrintLine(WordingName(LogoLanguage::English));
    services.Print("or");
    services.Print(kAnswer, " 2");
    services.Print(kText, " for ");
    services.Print(WordingName(LogoLanguage::Local));
    // The answer starts after the "? " that the line input prints.
    const int row = services.CursorRow(), column = services.CursorColumn() + 2;
    if (SetLanguage(options, services.InputText(""))) return;
    BlankAnswer(services, row, column);
  }
}

void AskColourScheme(LogoOptions& options, Services& services) {
  services.Print("Enter");
  services.Print(kAnswer, " 1");
  services.PrintLine(kText, " for black/white Laser printer");
  services.Print("Enter");
  services.Print(kAnswer, " 2");
  services.Print(kText, " for ");
  // The monogram's letters in the emblem's two colours.
  services.Print(PaletteGreen, "Z");
  services.Print(PaletteBrown, "E");
  services.Print(PaletteGreen, "K");
  services.Print(kText, " Colors (Color PostScript Laser printer)");
  options.ColourScheme = LimitColourScheme(services.InputNumber(""));
}

void AskRadius(LogoOptions& options, Services& services) {
  services.Print("Enter");
  services.Print(kAnswer, " Radius");
  services.Colour(kText);
  options.Radius = LimitRadius(services.InputNumber(" of LOGO (0.1 to 10 cm)"));
}

// The range part of a centre question, " ( 3 to 18 cm)", and the answer limited to it.
float AskCentreWithin(AnswerRange range, Services& services) {
  services.Print(" of page (");
  services.PrintNumber(range.low);
  services.Print("to");
  services.PrintNumber(range.high);
  services.Print("cm)");
  return LimitToRange(services.InputNumber(""), range);
}

void AskCentre(LogoOptions& options, float pageHeight, Services& services) {
  services.Print("Enter");
  services.Print(kAnswer, " X-center");
  services.Print(kText, " of LOGO from");
  services.Print(kEdge, " LEFT");
  services.Colour(kText);
  options.CentreX = AskCentreWithin(CentreXRange(options.Radius), services);

  services.Print("Enter");
  services.Print(kAnswer, " Y-center");
  services.Print(kText, " of LOGO from ");
  services.Print(kEdge, "TOP");
  services.Colour(kText);
  options.CentreY = CentreYFromTop(AskCentreWithin(CentreYRange(options.Radius, pageHeight), services), pageHeight);
}

}  // namespace

void RunOptionsDialog(ProgramState& state, Services& services) {
  LogoOptions& options = state.Options;
  std::string key;
  // Esc at any question, as at the last one, leaves the dialog before any file is opened.
  try {
    const EscapeLeavesInput escape(services);
    AskLanguage(options, services);
    AskColourScheme(options, services);
    AskRadius(options, services);
    AskCentre(options, PageHeight, services);
    key = AskPreviewOrMake(services);
  } catch (const InputEscaped&) {
    key = keys::Esc;
  }
  if (key == keys::Esc) return;
  RunGeneration(state, services, key != keys::Enter);
}

void RunGeneration(ProgramState& state, Services& services, bool makeFiles) {
  // The top-left corner as it is before the drawing, which leaves a glyph's cell there.
  PixelBlock cornerBlock;
  if (services.Mode() == ScreenMode::Graphics) cornerBlock = services.Graphics().Save(0, 0, 8, 13);
  constexpr FileFormat kFiles[] = {FileFormat::Ps, FileFormat::Eps};
  if (makeFiles) {
    services.Colour(PaletteWhite);
    services.PrintLine();
    // What would stop the files is found before anything is drawn or written.
    const char* const names[] = {FileNameOf(kFiles[0]), FileNameOf(kFiles[1])};
    CheckReplaceable(names);
  }
  DrawGenerationPage(state.Options, services, cornerBlock);
  if (makeFiles) {
    RenderSettings settings;
    settings.EpsDate = services.Date();
    FilesReplacedTogether pair;
    MakeLogoFiles(state.Options, kFiles, settings);
    pair.Complete();
  }
  ReportCompletion(services, makeFiles, makeFiles);
}

std::string AskPreviewOrMake(Services& services) {
  services.Clear();
  services.Locate(5, 1);
  services.Print(kText, "PRESS");
  services.Print(kAnswer, " ENTER");
  services.PrintLine(kText, " TO ONLY PREVIEW LOGO");
  services.Print("PRESS");
  services.Print(kAnswer, " Y");
  services.PrintLine(kText, " TO MAKE ZEK-LOGO.PS and ZEK-LOGO.EPS");
  std::string key;
  for (;;) {
    key = services.WaitKey();
    if (key == "y") key = "Y";
    if (key == "Y" || key == keys::Enter || key == keys::Esc) break;
  }
  services.Clear();
  return key;
}

}  // namespace zek

#include "interactive/options_dialog.h"

#include <algorithm>
#include <cstdint>

#include "interactive/completion_report.h"
#include "logofiles/logo_files.h"
#include "interactive/generation_page.h"
#include "base/palette.h"
#include "base/source_date.h"
#include "console/keys.h"
#include "drawing/geometry.h"
#include "canvas/text_screen.h"
#include "files/file_replacement.h"

namespace zek {

namespace {

// The words of `text` as lines of at most `width` characters, each word after a blank
// but the first of a line, the first line beginning `used` characters in.
std::vector<std::string> WrappedAtBlanks(const std::string& text, size_t used, size_t width) {
  std::vector<std::string> lines = {""};
  size_t column = used;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = std::string_view(text).substr(start, end - start);
    start = end + 1;
    if (column > 0 && column + 1 + word.size() > width) {
      lines.emplace_back();
      column = 0;
    }
    const std::string_view blank = column > 0 ? " " : "";
    lines.back().append(blank).append(word);
    column += blank.size() + word.size();
  }
  return lines;
}

// "ZEK-LOGO.PS and ZEK-LOGO.EPS", "ZEK-LOGO.PS, ZEK-LOGO.PDF and ZEK-LOGO.PNG".
std::string NamesOfFiles(const std::vector<FileFormat>& formats) {
  std::string names;
  for (size_t i = 0; i < formats.size(); ++i) {
    if (i > 0) names += i + 1 == formats.size() ? " and " : ", ";
    names += FileNameOf(formats[i]);
  }
  return names;
}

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

Result<void> RunOptionsDialog(ProgramState& state, Services& services) {
  LogoOptions& options = state.Options;
  std::string key;
  // Esc at any question, as at the last one, leaves the dialog before any file is opened.
  try {
    const EscapeLeavesInput escape(services);
    AskLanguage(options, services);
    AskColourScheme(options, services);
    AskRadius(options, services);
    AskCentre(options, PageHeight, services);
    key = AskPreviewOrMake(services, state.Files.Formats);
  } catch (const InputEscaped&) {
    key = keys::Esc;
  }
  if (key == keys::Esc) return {};
  return RunGeneration(state, services, key != keys::Enter);
}

Result<void> RunGeneration(ProgramState& state, Services& services, bool makeFiles) {
  // The top-left corner as it is before the drawing, which leaves a glyph's cell there.
  PixelBlock cornerBlock;
  if (services.Mode() == ScreenMode::Graphics) cornerBlock = services.Graphics().Save(0, 0, 8, 13);
  if (makeFiles) {
    services.Colour(PaletteWhite);
    services.PrintLine();
    // What would stop the files is found before anything is drawn or written.
    if (Result<void> checked = CheckChosenFiles(state.Files); !checked) return checked;
  }
  DrawGenerationPage(state.Options, services, cornerBlock);
  if (makeFiles) {
    // The PDF's moment, as make's, is SOURCE_DATE_EPOCH's when that is valid.
    std::int64_t epoch = 0;
    RenderSettings settings = SettingsOfDate(ReadSourceDateEpoch(epoch) == SourceDate::Valid ? &epoch : nullptr);
    settings.EpsDate = services.Date();
    FilesReplacedTogether together;
    if (Result<void> written = WriteChosenFiles(state.Options, state.Files, settings); !written) return written;
    if (Result<void> complete = together.Complete(); !complete) return complete;
  }
  ReportCompletion(services, makeFiles ? state.Files.Formats : std::vector<FileFormat>{});
  return {};
}

std::string AskPreviewOrMake(Services& services, const std::vector<FileFormat>& formats) {
  services.Clear();
  services.Locate(5, 1);
  services.Print(kText, "PRESS");
  services.Print(kAnswer, " ENTER");
  services.PrintLine(kText, " TO ONLY PREVIEW LOGO");
  services.Print("PRESS");
  services.Print(kAnswer, " Y");
  // The names follow on as many lines as they need, each line shorter than the screen,
  // where a full line would move the cursor to the next one by itself.
  const std::vector<std::string> lines = WrappedAtBlanks("TO MAKE " + NamesOfFiles(formats),
                                                         std::string_view("PRESS Y").size(), TextScreen::Columns - 1);
  services.PrintLine(kText, lines.front());
  for (size_t i = 1; i < lines.size(); ++i) services.PrintLine(lines[i]);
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

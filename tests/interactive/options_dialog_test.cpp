#include "interactive/options_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "interactive/program.h"
#include "base/failure.h"
#include "console/headless_backend.h"
#include "canvas/screen_image.h"
#include "tests/support/run_program.h"

namespace zek {
namespace {

// The dialog run in this process on the headless graphics screen, as the menu starts it,
// until the key script runs out (in the dialog, or at the completion's key wait).
class DialogRun {
 public:
  explicit DialogRun(const std::string& keys) : backend_(true, ParseKeyScript(keys).Value()), services_(backend_) {
    services_.SetGraphicsMode();
    try {
      (void)RunOptionsDialog(state, services_);
      ADD_FAILURE() << "the run returned although the script ran out";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.status, HeadlessBackend::ScriptEndedStatus);
    }
  }

  // A text row, counted from 1, without its trailing blanks.
  std::string Row(int row) const {
    std::stringstream text(GraphicsScreenText(services_.Graphics()));
    std::string line;
    for (int i = 0; i < row; ++i) std::getline(text, line);
    return line.substr(0, line.find_last_not_of(' ') + 1);
  }

  // The colours that a text cell's character is drawn in (the background is black).
  std::set<int> CellColours(int row, int column) const {
    std::set<int> colours;
    const GraphicsScreen& screen = services_.Graphics();
    for (int y = (row - 1) * GraphicsScreen::CellHeight; y < row * GraphicsScreen::CellHeight; ++y)
      for (int x = (column - 1) * GraphicsScreen::CellWidth; x < column * GraphicsScreen::CellWidth; ++x)
        if (screen.At(x, y) != 0) colours.insert(screen.At(x, y));
    return colours;
  }

  int Pixel(int x, int y) const { return services_.Graphics().At(x, y); }

  ProgramState state;

 private:
  HeadlessBackend backend_;
  Services services_;
};

// The whole dialog up to the last question: the language asked again (over the same
// rows) after a wrong answer, the prompts with their ranges, and their colours.
TEST(OptionsDialog, AsksEveryQuestionInItsColours) {
  const DialogRun run("3<Enter>1<Enter>2<Enter>3<Enter>4<Enter>");
  const std::vector<std::string> rows = {
      "TITLE:",
      "Enter 1 for KORVALD UNIVERSITY OF FELLAND SCIENCES",
      "or 2 for KORVALDS FELLANDSUNIVERSITET? 1",
      "Enter 1 for black/white Laser printer",
      "Enter 2 for ZEK Colors (Color PostScript Laser printer)? 2",
      "Enter Radius of LOGO (0.1 to 10 cm)? 3",
      "Enter X-center of LOGO from LEFT of page ( 3 to 18 cm)? 4",
      "Enter Y-center of LOGO from TOP of page ( 3 to 26 cm)?",
  };
  EXPECT_EQ(run.Row(16), "");
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(run.Row(17 + static_cast<int>(i)), rows[i]) << "row " << 17 + i;

  const struct {
    int row, column, colour;
  } cells[] = {
      {17, 1, 15}, {18, 1, 7},  {18, 7, 11}, {18, 9, 7},  {19, 1, 7},  {19, 4, 11}, {19, 6, 7},
      {20, 7, 11}, {21, 7, 11}, {21, 13, 2}, {21, 14, 6}, {21, 15, 2}, {21, 17, 7}, {22, 7, 11},
      {22, 14, 7}, {23, 7, 11}, {23, 16, 7}, {23, 30, 10}, {23, 35, 7}, {24, 30, 10}, {24, 34, 7},
  };
  for (const auto& c : cells)
    EXPECT_EQ(run.CellColours(c.row, c.column), std::set<int>{c.colour}) << "row " << c.row << " column " << c.column;
}

// A refused language answer goes before the block is printed again, also one long enough
// to wrap onto the next row, on either screen.
TEST(OptionsDialog, RefusedLanguageAnswerIsCleared) {
  const std::string longAnswer(60, 'x');
  for (const char* screen : {"graphics", "text"}) {
    for (const std::string& refused : {std::string("abc"), longAnswer}) {
      test::TempFolder folder;
      const test::RunResult run = test::RunHeadless(screen, "1" + refused + "<Enter>1", folder.Path());
      const std::vector<std::string> rows = run.Rows();
      ASSERT_GE(rows.size(), 20u) << screen;
      auto trimmed = [](const std::string& row) { return row.substr(0, row.find_last_not_of(' ') + 1); };
      EXPECT_EQ(trimmed(rows[18]), "or 2 for KORVALDS FELLANDSUNIVERSITET? 1") << screen << " after " << refused;
      EXPECT_EQ(trimmed(rows[19]), "") << screen << " after " << refused;
    }
  }
}

// A refused language answer takes only its own cells with it: the title logo that shows
// beside and below the block keeps every pixel outside the cells the answer was typed in
// (row 19 from column 41, and on from row 20's start for a long one).
TEST(OptionsDialog, RefusedLanguageAnswerLeavesTheTitleLogo) {
  test::TempFolder folder;
  const IndexedImage asked = test::RunHeadless("graphics", "1", folder.Path()).screenshot;
  ASSERT_EQ(asked.pixels.size(), static_cast<size_t>(GraphicsScreen::Width * GraphicsScreen::Height));
  constexpr int kFirstCell = 18 * GraphicsScreen::TextColumns + 40;  // row 19, column 41, from 0
  for (const std::string& refused : {std::string("13"), std::string(50, '3')}) {
    const IndexedImage again = test::RunHeadless("graphics", "1" + refused + "<Enter>", folder.Path()).screenshot;
    ASSERT_EQ(again.pixels.size(), asked.pixels.size());
    int changed = 0;
    for (int y = 0; y < asked.height; ++y) {
      for (int x = 0; x < asked.width; ++x) {
        const int cell = y / GraphicsScreen::CellHeight * GraphicsScreen::TextColumns + x / GraphicsScreen::CellWidth;
        const bool typedOver = cell >= kFirstCell && cell < kFirstCell + static_cast<int>(refused.size());
        const size_t i = static_cast<size_t>(y * asked.width + x);
        if (typedOver) {
          EXPECT_EQ(again.pixels[i], 0) << "x " << x << " y " << y;
        } else if (again.pixels[i] != asked.pixels[i]) {
          ++changed;
        }
      }
    }
    EXPECT_EQ(changed, 0) << "after " << refused;
  }
}

// Esc at any question and at the last choice starts afresh at the title and the menu,
// with no file made; on the text screen as on the graphics screen.
TEST(OptionsDialog, EscapeLeavesAtEveryQuestion) {
  const char* before[] = {"",          "ab",          "1<Enter>",     "1<Enter>2<Enter>", "1<Enter>2<Enter>5<Enter>",
                          "1<Enter>2<Enter>5<Enter>1", "1<Enter>2<Enter>5<Enter>10.5<Enter>10<Enter>"};
  for (const char* screen : {"graphics", "text"}) {
    for (const char* keys : before) {
      test::TempFolder folder;
      const test::RunResult run = test::RunHeadless(screen, std::string("1") + keys + "<Esc>", folder.Path());
      EXPECT_EQ(run.status, 3) << screen << " " << keys;
      EXPECT_NE(run.screenText.find("EXIT PROGRAM"), std::string::npos) << screen << " " << keys;
      EXPECT_EQ(run.screenText.find("TITLE:"), std::string::npos) << screen << " " << keys;
      EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << screen << " " << keys;
      // Back at the menu, which "4" leaves as usual.
      EXPECT_EQ(test::RunHeadless(screen, std::string("1") + keys + "<Esc>4", folder.Path()).status, 0);
    }
  }
}

TEST(OptionsDialog, AsksAgainAfterANonNumber) {
  const DialogRun run("1<Enter>1<Enter>abc<Enter>4<Enter>");
  EXPECT_EQ(run.Row(22), "Enter Radius of LOGO (0.1 to 10 cm)? abc");
  EXPECT_EQ(run.Row(23), "Redo from start");
  EXPECT_EQ(run.Row(24), " of LOGO (0.1 to 10 cm)? 4");
  EXPECT_EQ(run.Row(25), "Enter X-center of LOGO from LEFT of page ( 4 to 17 cm)?");
}

TEST(OptionsDialog, CentreQuestionsShowTheLimitedRadius) {
  const DialogRun large("1<Enter>1<Enter>25<Enter>0<Enter>");
  EXPECT_EQ(large.Row(23), "Enter X-center of LOGO from LEFT of page ( 10 to 11 cm)? 0");
  EXPECT_EQ(large.Row(24), "Enter Y-center of LOGO from TOP of page ( 10 to 19 cm)?");
  const DialogRun small("1<Enter>1<Enter>.05<Enter>");
  EXPECT_EQ(small.Row(23), "Enter X-center of LOGO from LEFT of page ( .1 to 20.9 cm)?");
}

// Answers are limited silently; the centre's height is kept from the bottom edge, as 29
// minus the limited distance from the top.
TEST(OptionsDialog, LimitsEveryAnswer) {
  const struct {
    const char* colour;
    const char* radius;
    const char* x;
    const char* y;
    float colourScheme, radiusCm, centreX, fromTop;
  } cases[] = {
      {"", "", "", "", 1, 0.1f, 0.1f, 0.1f},
      {"1.9", "5", "10.5", "10", 1, 5, 10.5f, 10},
      {"2.7", "25", "5", "0", 2, 10, 10, 10},
      {"0", "25", "15", "100", 1, 10, 11, 19},
      {"-1", ".05", "30", "28.95", 1, 0.1f, 20.9f, 28.9f},
      {"3", "-4", "-2", "-2", 1, 0.1f, 0.1f, 0.1f},
      {"7", "10", "10.5", "14.5", 1, 10, 10.5f, 14.5f},
      {"2", "1E1", "12", "15", 2, 10, 11, 15},
  };
  for (const auto& c : cases) {
    const DialogRun run(std::string("1<Enter>") + c.colour + "<Enter>" + c.radius + "<Enter>" + c.x + "<Enter>" +
                        c.y + "<Enter><Enter>");
    const LogoOptions& options = run.state.Options;
    const std::string answers = std::string(c.colour) + "/" + c.radius + "/" + c.x + "/" + c.y;
    EXPECT_EQ(static_cast<float>(options.ColourScheme), c.colourScheme) << answers;
    EXPECT_FLOAT_EQ(options.Radius, c.radiusCm) << answers;
    EXPECT_FLOAT_EQ(options.CentreX, c.centreX) << answers;
    EXPECT_FLOAT_EQ(options.CentreY, 29 - c.fromTop) << answers;
  }
}

TEST(OptionsDialog, SetsTheWordingOfEitherLanguage) {
  const DialogRun english("1<Enter>1<Enter>1<Enter>1<Enter>1<Enter><Enter>");
  EXPECT_EQ(english.state.Options.Language, LogoLanguage::English);
  EXPECT_EQ(english.state.Options.UpperWording, "KORVALD UNIVERSITY");
  EXPECT_EQ(english.state.Options.LowerWording, "OF FELLAND SCIENCES");
  EXPECT_FLOAT_EQ(english.state.Options.WordingSizeFactor, 1.0f / 6);
  const DialogRun second("12<Enter>x<Enter><Enter>2<Enter>1<Enter>1<Enter>1<Enter>1<Enter><Enter>");
  EXPECT_EQ(second.state.Options.Language, LogoLanguage::Local);
  EXPECT_EQ(second.state.Options.UpperWording, "K O R V A L D S");
  EXPECT_EQ(second.state.Options.LowerWording, "F E L L A N D S U N I V E R S I T E T");
}

// Preview only: no file is made, and the corner that the glyphs borrow is put back as
// the blank 9 x 14 pixels of the cleared screen.
TEST(OptionsDialog, PreviewMakesNoFileAndPutsTheCornerBlockBack) {
  const DialogRun run("1<Enter>1<Enter>1<Enter>1<Enter>1<Enter>n<F2>a<F1><Enter>");
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 9; ++x) EXPECT_EQ(run.Pixel(x, y), 0) << x << "," << y;
  EXPECT_EQ(run.Row(18).substr(46), "No PostScript files made");
  EXPECT_EQ(run.CellColours(18, 47), std::set<int>{15});
  EXPECT_EQ(run.CellColours(22, 50), std::set<int>{14});
}

}  // namespace
}  // namespace zek

// The help window: what it shows, how it pages and closes, and that the screen under
// it comes back exactly. The end-to-end cases open it from the main menu with "3" or
// F1; the in-process cases drive it on a screen prepared cell by cell.

#include "help/help_pager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "help/help_text.h"
#include "base/cp437.h"
#include "base/failure.h"
#include "console/headless_backend.h"
#include "console/key_script.h"
#include "tests/support/run_program.h"

namespace zek::test {
namespace {

constexpr int kFirstRow = 3, kLeft = 10, kStatusRow = 13;
const std::string kStatus = std::string(" [\x18] [\x19] [Page Up] [Page Dn] To Read; [F1] When Done.  ");

std::string Utf8(std::string_view cp437) {
  std::string out;
  for (char c : cp437) out += Cp437ToUtf8(static_cast<unsigned char>(c));
  return out;
}

// The characters of a screen-text row, one UTF-8 sequence each.
std::vector<std::string> Characters(const std::string& row) {
  std::vector<std::string> out;
  for (size_t i = 0; i < row.size();) {
    const unsigned char lead = static_cast<unsigned char>(row[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    out.push_back(row.substr(i, length));
    i += length;
  }
  return out;
}

// The text of a row from a column (both from 1), as the screen text shows it.
std::string TextAt(const RunResult& run, int row, int column, int length) {
  const auto rows = run.Rows();
  if (row < 1 || row > static_cast<int>(rows.size())) return {};
  const auto cells = Characters(rows[row - 1]);
  std::string out;
  for (int c = column; c < column + length && c <= static_cast<int>(cells.size()); ++c) out += cells[c - 1];
  return out;
}

// The number of the first help line in the window, or 0 when the window does not show
// ten consecutive help lines.
int ShownTop(const RunResult& run) {
  for (int top = 1; top <= HelpLineCount - 9; ++top) {
    bool all = true;
    for (int n = 0; n < 10 && all; ++n)
      all = TextAt(run, kFirstRow + n, kLeft, HelpLineWidth) == Utf8(HelpText[top - 1 + n]);
    if (all) return top;
  }
  return 0;
}

// The palette indices found in one text cell of a screenshot.
std::set<int> CellColours(const IndexedImage& image, int row, int column) {
  std::set<int> colours;
  for (int y = (row - 1) * 16; y < row * 16; ++y)
    for (int x = (column - 1) * 8; x < column * 8; ++x) colours.insert(image.pixels[y * image.width + x]);
  return colours;
}

std::string Repeat(const std::string& key, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += key;
  return out;
}

TEST(HelpPager, FirstPageOnTheGraphicsScreen) {
  TempFolder folder;
  const RunResult run = RunHeadless("graphics", "3", folder.Path());
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(ShownTop(run), 1);
  EXPECT_EQ(TextAt(run, kStatusRow, kLeft, HelpLineWidth), Utf8(kStatus));
  const IndexedImage& shot = run.screenshot;
  ASSERT_EQ(shot.width, 640);
  EXPECT_EQ(CellColours(shot, 3, 24), (std::set<int>{0, 12})) << "the face in light red";
  EXPECT_EQ(CellColours(shot, 3, 25), (std::set<int>{0, 11})) << "help text in light cyan";
  EXPECT_EQ(CellColours(shot, 5, 11), (std::set<int>{0, 11})) << "and so after the face";
  EXPECT_EQ(CellColours(shot, 13, 11), (std::set<int>{0, 14})) << "the status line in yellow";
  // The white box runs one pixel outside the window's cells, rows 3 to 13, columns 10 to 64.
  auto at = [&](int x, int y) { return static_cast<int>(shot.pixels[y * shot.width + x]); };
  for (int x = 71; x <= 512; ++x) {
    EXPECT_EQ(at(x, 31), 15) << x;
    EXPECT_EQ(at(x, 208), 15) << x;
  }
  for (int y = 31; y <= 208; ++y) {
    EXPECT_EQ(at(71, y), 15) << y;
    EXPECT_EQ(at(512, y), 15) << y;
  }
}

TEST(HelpPager, FirstPageOnTheTextScreen) {
  TempFolder folder;
  for (const std::string opening : {"3", "<F1>"}) {
    const RunResult run = RunHeadless("text", opening, folder.Path());
    EXPECT_EQ(run.status, 3) << opening;
    EXPECT_EQ(ShownTop(run), 1) << opening;
    EXPECT_EQ(TextAt(run, 3, 24, 1), "\u263B") << opening;
    EXPECT_EQ(TextAt(run, kStatusRow, kLeft, HelpLineWidth), Utf8(kStatus)) << opening;
    EXPECT_EQ(CellColours(run.screenshot, 3, 24), (std::set<int>{7, 12})) << opening;
    EXPECT_EQ(CellColours(run.screenshot, 3, 25), (std::set<int>{0, 7})) << opening;
    EXPECT_EQ(CellColours(run.screenshot, 5, 11), (std::set<int>{0, 7})) << opening;
    EXPECT_EQ(CellColours(run.screenshot, 13, 11), (std::set<int>{7, 14})) << opening;
  }
}

// Each script opens the help with "3" and ends while the window is still open.
TEST(HelpPager, PagesWithinItsLimits) {
  struct Case {
    std::string keys;
    int top;
  };
  std::vector<Case> cases;
  for (int presses = 0; presses <= 11; ++presses)
    cases.push_back({Repeat("<PgDn>", presses), std::min(1 + 10 * presses, 102)});
  const std::vector<Case> more = {
      {"<PgUp>", 1},
      {"<Up>", 1},
      {"<Down>", 2},
      {"<Down><Down><Up>", 2},
      {"<PgDn><PgDn><PgUp>", 11},
      {Repeat("<PgDn>", 10) + "<Down>", 102},
      {Repeat("<PgDn>", 10) + "<Down><Down>", 102},
      {Repeat("<PgDn>", 10) + "<Down><Up>", 101},
      {Repeat("<PgDn>", 12) + "<PgUp>", 92},
      {"Q", 11},
      {"QQI", 11},
      {"PPH", 2},
      {"q", 1},
      {"<PgDn>qphi", 11},
      {"<PgDn><Esc><Left><Right><Home><End><F2>x3", 11},
  };
  cases.insert(cases.end(), more.begin(), more.end());
  TempFolder folder;
  for (const Case& c : cases) {
    const RunResult run = RunHeadless("text", "3" + c.keys, folder.Path());
    EXPECT_EQ(run.status, 3) << c.keys << ": still open, waiting for a key";
    EXPECT_EQ(ShownTop(run), c.top) << c.keys;
    EXPECT_EQ(TextAt(run, kStatusRow, kLeft, HelpLineWidth), Utf8(kStatus)) << c.keys;
  }
}

TEST(HelpPager, LastPageOnTheGraphicsScreen) {
  TempFolder folder;
  const RunResult run = RunHeadless("graphics", "3" + Repeat("<PgDn>", 11) + "<Down>", folder.Path());
  EXPECT_EQ(ShownTop(run), 102);
}

// F1 and Enter close the window and give back the menu exactly as it was, its pixels and
// the text that the screen records; Esc and other keys on the way do not close it.
TEST(HelpPager, ClosingRestoresTheMenu) {
  for (const std::string screen : {"text", "graphics"}) {
    TempFolder folder;
    // The menu polls twice in each run below (the key that opens the help, and after
    // it), and its twinkle takes a step at every poll.
    const RunResult before = RunHeadless(screen, "<Idle:1>", folder.Path());
    for (const std::string& keys : std::vector<std::string>{
             "3<F1>", "3<Enter>", "<F1><PgDn><PgDn><Down>q<Esc><F1>", "3" + Repeat("<PgDn>", 11) + "<Enter>"}) {
      const RunResult after = RunHeadless(screen, keys, folder.Path());
      EXPECT_EQ(after.status, 3) << screen << " " << keys;
      EXPECT_EQ(after.screenshot.pixels, before.screenshot.pixels) << screen << " " << keys;
      EXPECT_EQ(after.screenText, before.screenText) << screen << " " << keys;
    }
    EXPECT_EQ(RunHeadless(screen, "3<Enter>4", folder.Path()).status, 0) << screen << ": the menu takes keys again";
    EXPECT_EQ(RunHeadless(screen, "3<Esc>4", folder.Path()).status, 3) << screen << ": Esc leaves the help open";
  }
}

TEST(HelpPager, ClosingRestoresThePreviewAfterARun) {
  const std::string run = "11<Enter>2<Enter>5<Enter>10.5<Enter>10<Enter>";
  for (const std::string screen : {"text", "graphics"}) {
    for (const std::string make : {"Y", "<Enter>"}) {
      TempFolder folder;
      const RunResult before = RunHeadless(screen, run + make, folder.Path());
      const RunResult after = RunHeadless(screen, run + make + "<F1><PgDn><F1><F1><Enter>", folder.Path());
      EXPECT_EQ(after.status, 3) << screen << " " << make;
      EXPECT_EQ(after.screenshot.pixels, before.screenshot.pixels) << screen << " " << make;
      EXPECT_EQ(after.screenText, before.screenText) << screen << " " << make;
    }
  }
}

// A text screen with every foreground (blinking ones included) and background in and
// around the window's area, and a key script for the help window.
class TextScreenPager : public ::testing::Test {
 protected:
  void Prepare(const std::string& script) {
    backend_ = std::make_unique<HeadlessBackend>(false, ParseKeyScript(script).Value());
    services_ = std::make_unique<Services>(*backend_);
    services_->SetTextMode();
    for (int row = 1; row <= 16; ++row) {
      for (int column = 6; column <= 70; ++column) {
        services_->Locate(row, column);
        services_->Colour((row * 7 + column) % 32, (row + column * 3) % 16);
        services_->Print(std::string(1, static_cast<char>('!' + (row * 13 + column) % 90)));
      }
    }
    services_->Colour(28, 1);
    services_->Locate(14, 40);
    services_->Print("BLINK");
    services_->Locate(9, 65);
    services_->Print("\x02\xDB");
    services_->Colour(30, 4);
    services_->Locate(3, 10);
    services_->Print("\xCD\xCD");
  }
  std::vector<TextCell> Cells() const {
    std::vector<TextCell> cells;
    for (int row = 1; row <= TextScreen::Rows; ++row)
      for (int column = 1; column <= TextScreen::Columns; ++column) cells.push_back(services_->Text().At(row, column));
    return cells;
  }
  const TextCell& At(int row, int column) const { return services_->Text().At(row, column); }

  std::unique_ptr<HeadlessBackend> backend_;
  std::unique_ptr<Services> services_;
};

TEST_F(TextScreenPager, RestoresEveryCellWithItsColours) {
  Prepare("<PgDn><Down>Q<F1>");
  const std::vector<TextCell> before = Cells();
  HelpPager(*services_);
  EXPECT_TRUE(backend_->ScriptUsedUp());
  const std::vector<TextCell> after = Cells();
  for (size_t i = 0; i < before.size(); ++i) {
    const int row = static_cast<int>(i) / TextScreen::Columns + 1, column = static_cast<int>(i) % TextScreen::Columns + 1;
    EXPECT_EQ(after[i], before[i]) << "row " << row << ", column " << column;
  }
}

// While the window is open, the cells two columns to its right and one row below keep
// their characters in grey on black; the cells beside the shadow stay as they were.
TEST_F(TextScreenPager, ShadowKeepsTheCharactersUnderIt) {
  Prepare("");
  const std::vector<TextCell> before = Cells();
  auto was = [&](int row, int column) { return before[(row - 1) * TextScreen::Columns + column - 1]; };
  EXPECT_THROW(HelpPager(*services_), ProgramEnd);
  for (int row = 1; row <= 16; ++row) {
    for (int column = 6; column <= 70; ++column) {
      const bool window = row >= 3 && row <= 13 && column >= 10 && column <= 64;
      const bool shadow = (row >= 4 && row <= 13 && (column == 65 || column == 66)) ||
                          (row == 14 && column >= 12 && column <= 66);
      if (window) continue;
      TextCell expected = was(row, column);
      if (shadow) expected.foreground = 7, expected.background = 0;
      EXPECT_EQ(At(row, column), expected) << "row " << row << ", column " << column;
    }
  }
  for (int row = 3; row <= 12; ++row) EXPECT_EQ(At(row, 30).background, 7) << row;
  EXPECT_EQ(At(3, 24), (TextCell{2, 12, 7}));
  EXPECT_EQ(At(13, 11), (TextCell{'[', 14, 7}));
}

// The graphics screen's window is placed in pixels whatever world window was in force,
// and that world window is left reset to pixels.
TEST(HelpPager, GraphicsWindowIgnoresTheWorldWindowAndRestoresPixels) {
  HeadlessBackend backend(true, ParseKeyScript("<PgDn><Enter>").Value());
  Services services(backend);
  ASSERT_TRUE(services.SetGraphicsMode());
  GraphicsScreen& screen = services.Graphics();
  for (int y = 20; y < 230; ++y)
    for (int x = 60; x < 530; ++x) screen.SetPixel(static_cast<float>(x), static_cast<float>(y), (x * 3 + y) % 16);
  const std::vector<std::uint8_t> before(screen.Data(), screen.Data() + GraphicsScreen::Width * GraphicsScreen::Height);
  screen.SetWorldWindow(-10, -10, 10, 10, true);
  HelpPager(services);
  EXPECT_TRUE(backend.ScriptUsedUp());
  const std::vector<std::uint8_t> after(screen.Data(), screen.Data() + GraphicsScreen::Width * GraphicsScreen::Height);
  EXPECT_TRUE(after == before);
  EXPECT_EQ(screen.ToPixelX(639), 639);
  EXPECT_EQ(screen.ToPixelY(0), 0);
  EXPECT_EQ(services.Foreground(), 15);
}

}  // namespace
}  // namespace zek::test

#include "help/help_pager.h"

#include <algorithm>
#include <array>
#include <string>

#include "help/help_text.h"
#include "console/keys.h"

namespace zek {

namespace {

// The window in text cells: ten help lines from row 3, columns 10 to 64, and the
// status line below them on row 13.
constexpr int kLeft = 10;
constexpr int kTop = 3;
constexpr int kPageSize = 10;
constexpr int kStatusRow = kTop + kPageSize;
constexpr int kLastTop = HelpLineCount - kPageSize + 1;

constexpr char kFace = '\x02';
constexpr char kUpArrow = '\x18';
constexpr char kDownArrow = '\x19';
constexpr char kFullBlock = '\xDB';

// The text screen's window with its shadow: two more columns and one more row.
constexpr int kSavedRows = kStatusRow - kTop + 2;
constexpr int kSavedColumns = HelpLineWidth + 2;

constexpr int kGraphicsLineColour = 11, kTextLineColour = 0, kWindowBackground = 7;
constexpr int kFaceColour = 12, kStatusColour = 14, kBoxColour = 15;
constexpr int kBlockColour = 1, kShadowForeground = 7, kShadowBackground = 0;
// The graphics screen's usual text colour, set again when the window closes.
constexpr int kAfterColour = 15;

using SavedCells = std::array<std::array<TextCell, kSavedColumns>, kSavedRows>;

// The pixel rectangle that the graphics window covers: its cells grown by one pixel on
// every side, so that the box outline runs just outside the text.
constexpr PixelRect kArea{(kLeft - 1) * GraphicsScreen::CellWidth - 1, (kTop - 1) * GraphicsScreen::CellHeight - 1,
                          (kLeft - 1 + HelpLineWidth) * GraphicsScreen::CellWidth, kStatusRow * GraphicsScreen::CellHeight};

// Reprints the character a cell already holds, in the current colour.
void Reprint(Services& services, int row, int column) {
  const unsigned char ch = services.ReadCell(row, column).character;
  services.Locate(row, column);
  services.Print(std::string(1, static_cast<char>(ch)));
}

// Covers the window area with full blocks and draws the shadow by recolouring the cells
// to the right of it and below it, keeping their characters.
void DrawTextFrame(Services& services) {
  for (int row = kTop; row <= kStatusRow; ++row) {
    services.Colour(kBlockColour);
    services.Locate(row, kLeft);
    services.Print(std::string(HelpLineWidth, kFullBlock));
    if (row == kTop) continue;
    services.Colour(kShadowForeground, kShadowBackground);
    for (int column = kLeft + HelpLineWidth; column < kLeft + kSavedColumns; ++column) Reprint(services, row, column);
  }
  services.Colour(kShadowForeground, kShadowBackground);
  for (int column = kLeft + 2; column < kLeft + kSavedColumns; ++column) Reprint(services, kStatusRow + 1, column);
}

void ShowPage(Services& services, int top, int lineColour) {
  for (int n = 1; n <= kPageSize; ++n) {
    const std::string_view line = HelpText[top + n - 2];
    const int row = kTop + n - 1;
    services.Locate(row, kLeft);
    services.PrintLine(line);
    const size_t face = line.find(kFace);
    if (face != std::string_view::npos) {
      services.Locate(row, kLeft + static_cast<int>(face));
      services.Colour(kFaceColour);
      services.PrintLine(std::string(1, kFace));
      services.Colour(lineColour);
    }
    // Keys typed while the page is drawn are dropped, so that a held key does not
    // queue up pages.
    services.DiscardKeys();
  }
}

// How far a key moves the page: the arrow and page keys by their scan codes, and the
// same capital letters typed on their own.
int PageStep(const std::string& key) {
  switch (key.back()) {
    case 'P': return 1;
    case 'H': return -1;
    case 'I': return -kPageSize;
    case 'Q': return kPageSize;
    default: return 0;
  }
}

}  // namespace

void HelpPager(Services& services) {
  const bool graphics = services.Mode() == ScreenMode::Graphics;
  PixelBlock savedPixels;
  SavedCells savedCells{};

  if (graphics) {
    services.Graphics().ResetWorldWindow();
    savedPixels = services.Graphics().Save(kArea.x1, kArea.y1, kArea.x2, kArea.y2);
    services.Graphics().Box(kArea.x1, kArea.y1, kArea.x2, kArea.y2, kBoxColour);
    services.Colour(kGraphicsLineColour);
  } else {
    services.Colour(kTextLineColour, kWindowBackground);
    for (int r = 0; r < kSavedRows; ++r)
      for (int c = 0; c < kSavedColumns; ++c) savedCells[r][c] = services.ReadCell(kTop + r, kLeft + c);
    DrawTextFrame(services);
    services.Colour(kTextLineColour, kWindowBackground);
  }
  const int lineColour = graphics ? kGraphicsLineColour : kTextLineColour;

  services.Colour(kStatusColour);
  services.Locate(kStatusRow, kLeft);
  services.Print(std::string(" [") + kUpArrow + "] [" + kDownArrow + "] [Page Up] [Page Dn] To Read; [F1] When Done.  ");
  services.Colour(lineColour);

  int top = 1;
  ShowPage(services, top, lineColour);
  for (;;) {
    const std::string key = services.WaitKey();
    if (key == keys::F1 || key == keys::Enter) {
      services.DiscardKeys();
      break;
    }
    top = std::clamp(top + PageStep(key), 1, kLastTop);
    ShowPage(services, top, lineColour);
  }

  if (graphics) {
    services.Graphics().Put(kArea.x1, kArea.y1, savedPixels, PutMode::Copy);
    services.Colour(kAfterColour);
  } else {
    for (int r = 0; r < kSavedRows; ++r) {
      for (int c = 0; c < kSavedColumns; ++c) {
        const TextCell& cell = savedCells[r][c];
        services.Locate(kTop + r, kLeft + c);
        services.Colour(cell.foreground, cell.background);
        services.Print(std::string(1, static_cast<char>(cell.character)));
      }
    }
  }
}

}  // namespace zek

#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace zek {

// A rectangle of whole pixels, corners included.
struct PixelRect {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  bool Empty() const { return x2 < x1 || y2 < y1; }
  int Width() const { return x2 - x1 + 1; }
  int Height() const { return y2 - y1 + 1; }
};

// A saved copy of a screen rectangle, to be put back later.
struct PixelBlock {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // row by row, palette indices
  // The characters of the text cells that lie wholly inside the rectangle, row by row;
  // the first one's top-left pixel is (cellsX, cellsY) from the block's corner.
  int cellsX = 0, cellsY = 0, cellColumns = 0, cellRows = 0;
  std::vector<unsigned char> cells;
  bool Empty() const { return width == 0 || height == 0; }
};

enum class PutMode { Copy, Xor };

// The 640 x 480, 16-colour graphics screen in memory, with its 80 x 30 text grid.
// Drawing takes world coordinates (see SetWorldWindow); they are rounded to the nearest
// pixel, halves to the even neighbour, and everything outside the screen is clipped.
// Every pixel goes through one writer, which also records what changed for presenting.
class GraphicsScreen {
 public:
  static constexpr int Width = 640, Height = 480;
  static constexpr int TextColumns = 80, TextRows = 30;
  static constexpr int CellWidth = 8, CellHeight = 16;

  GraphicsScreen();

  // World window: world (x1, y1)-(x2, y2) spans the whole screen. With yUp false, y grows
  // downwards from the top edge; with yUp true, the smaller y is the bottom pixel row.
  void SetWorldWindow(float x1, float y1, float x2, float y2, bool yUp);
  void ResetWorldWindow();  // pixel coordinates again
  int ToPixelX(float x) const;
  int ToPixelY(float y) const;

  void Clear();  // every pixel 0, the text grid empty
  void SetPixel(float x, float y, int colour);
  int GetPixel(float x, float y) const;  // -1 off the screen
  void Line(float x1, float y1, float x2, float y2, int colour);
  void Box(float x1, float y1, float x2, float y2, int colour);
  void FilledBox(float x1, float y1, float x2, float y2, int colour);
  // Radius in world units along x; zero or less draws the centre pixel only.
  void Circle(float cx, float cy, float radius, int colour);
  // Fills the 4-connected area around the seed that is not of the border colour.
  void FloodFill(float x, float y, int fill, int border);
  PixelBlock Save(float x1, float y1, float x2, float y2) const;
  // Puts a block with its top-left corner at (x, y), or its lower-left corner under a
  // y-upwards world window. Copied onto the text grid's cells, it gives them back their
  // characters too, so that the text record follows the pixels.
  void Put(float x, float y, const PixelBlock& block, PutMode mode);

  // The text grid (rows and columns from 1): a character cell drawn opaque, and the
  // character last drawn in each cell since the last clear.
  void DrawCell(int row, int column, unsigned char ch, int foreground, int background);
  unsigned char CellCharacter(int row, int column) const;
  void ScrollTextUp(int background);  // the whole grid one row up, the bottom row blank

  // Device pixels, for back ends and tests.
  int At(int px, int py) const { return pixels_[py * Width + px]; }
  const std::uint8_t* Data() const { return pixels_.data(); }
  // The rectangles changed since the last call, merged when they overlap much.
  std::vector<PixelRect> TakeChanges();

 private:
  void Plot(int px, int py, int colour);  // the one pixel writer, clipped
  void Touch(int x1, int y1, int x2, int y2);
  void PlotCircle(int cx, int cy, int r, int colour);

  std::vector<std::uint8_t> pixels_;
  std::array<unsigned char, TextColumns * TextRows> cells_{};
  float wx1_ = 0, wy1_ = 0, wx2_ = Width - 1, wy2_ = Height - 1;
  bool world_ = false, yUp_ = false;
  std::vector<PixelRect> changes_;
};

}  // namespace zek

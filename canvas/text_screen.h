/*
 * Holds the text screen as one row-by-row array, addressed by rows and columns from 1.
 */
#pragma once
#include <array>

namespace zek {

// One cell of the 80 x 25 text screen. Foreground 16 to 31 is colour - 16, blinking.
struct TextCell {
  unsigned char character = ' ';
  int foreground = 7;
  int background = 0;
  bool operator==(const TextCell&) const = default;
};

class TextScreen {
 public:
  static constexpr int Columns = 80, Rows = 25;

  // Row and column must be within the grid, as the index is not checked; (25, 80) is cell 1999,
  // the last.
  TextCell& At(int row, int column) { return cells_[(row - 1) * Columns + (column - 1)]; }
  const TextCell& At(int row, int column) const { return cells_[(row - 1) * Columns + (column - 1)]; }
  void Clear() { cells_.fill(TextCell{}); }
  void ScrollUp() {
    // Going upwards reads each cell before it is overwritten.
    for (int i = 0; i < (Rows - 1) * Columns; ++i) cells_[i] = cells_[i + Columns];
    for (int i = (Rows - 1) * Columns; i < Rows * Columns; ++i) cells_[i] = TextCell{};
  }

 private:
  std::array<TextCell, Columns * Rows> cells_{};
};

}  // namespace zek

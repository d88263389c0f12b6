/*
 * Keeps a picture of one colour number, 0 to 15, per pixel, beside a grid of the characters in its
 * text cells. Callers' coordinates pass through ToPixelX and ToPixelY, which apply the world
 * window if one is set; text cells are addressed by row and column instead. Pixels are then set
 * with clipping, and the area is recorded as changed until TakeChanges hands it over. Plot and
 * PlotCircle record nothing themselves, so a method that uses them must also call Touch. Lines,
 * boxes, circles and fills leave the character grid as it was.
 */
#include "canvas/graphics_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "canvas/screen_font.h"

namespace zek {

namespace {

// Nearest whole number, halves to the even neighbour, kept far inside the int range so
// that wild coordinates clip instead of overflowing.
int RoundToPixel(double v) {
  // NaN has no defined conversion to int, so it becomes a position far left of or above the
  // screen, where it is clipped.
  if (!(v == v)) return std::numeric_limits<int>::min() / 2;
  const double r = std::nearbyint(v);
  constexpr double kLimit = 1 << 28;
  return static_cast<int>(std::clamp(r, -kLimit, kLimit));
}

}  // namespace

GraphicsScreen::GraphicsScreen() : pixels_(Width * Height, 0) { cells_.fill(' '); }

void GraphicsScreen::SetWorldWindow(float x1, float y1, float x2, float y2, bool yUp) {
  wx1_ = std::min(x1, x2);
  wx2_ = std::max(x1, x2);
  wy1_ = std::min(y1, y2);
  wy2_ = std::max(y1, y2);
  // A window without width or height would make the scaling divide by zero, so it falls back to
  // plain pixel coordinates.
  if (wx2_ == wx1_ || wy2_ == wy1_) return ResetWorldWindow();
  world_ = true;
  yUp_ = yUp;
}

void GraphicsScreen::ResetWorldWindow() {
  world_ = false;
  yUp_ = false;
  wx1_ = 0, wy1_ = 0, wx2_ = Width - 1, wy2_ = Height - 1;
}

int GraphicsScreen::ToPixelX(float x) const {
  if (!world_) return RoundToPixel(x);
  return RoundToPixel((double(x) - wx1_) * (Width - 1) / (double(wx2_) - wx1_));
}

int GraphicsScreen::ToPixelY(float y) const {
  if (!world_) return RoundToPixel(y);
  const double span = double(wy2_) - wy1_;
  // With yUp_ and a window from 0 to 100, y = 100 gives row 0 and y = 0 gives row Height - 1;
  // otherwise it is the reverse.
  return RoundToPixel(yUp_ ? (double(wy2_) - y) * (Height - 1) / span : (double(y) - wy1_) * (Height - 1) / span);
}

void GraphicsScreen::Plot(int px, int py, int colour) {
  if (px < 0 || py < 0 || px >= Width || py >= Height) return;
  // Only the low four bits are kept, so colour 17 is stored as 1.
  pixels_[py * Width + px] = static_cast<std::uint8_t>(colour & 15);
}

// Records the rectangle between two corners, given in either order and cut to the screen. One that
// lies inside a rectangle already recorded adds nothing.
void GraphicsScreen::Touch(int x1, int y1, int x2, int y2) {
  PixelRect r{std::max(0, std::min(x1, x2)), std::max(0, std::min(y1, y2)),
              std::min(Width - 1, std::max(x1, x2)), std::min(Height - 1, std::max(y1, y2))};
  if (r.Empty()) return;
  for (PixelRect& c : changes_) {
    if (r.x1 >= c.x1 && r.x2 <= c.x2 && r.y1 >= c.y1 && r.y2 <= c.y2) return;
  }
  // The list stays at 64 entries or fewer: the next one merges them all into their bounding box,
  // which may cover unchanged pixels but misses no changed one.
  if (changes_.size() >= 64) {
    PixelRect all = r;
    for (const PixelRect& c : changes_) {
      all = {std::min(all.x1, c.x1), std::min(all.y1, c.y1), std::max(all.x2, c.x2), std::max(all.y2, c.y2)};
    }
    changes_.assign(1, all);
    return;
  }
  changes_.push_back(r);
}

std::vector<PixelRect> GraphicsScreen::TakeChanges() {
  std::vector<PixelRect> out;
  out.swap(changes_);
  return out;
}

void GraphicsScreen::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  cells_.fill(' ');
  // The whole screen covers whatever was recorded before, so one rectangle replaces the list.
  changes_.assign(1, PixelRect{0, 0, Width - 1, Height - 1});
}

void GraphicsScreen::SetPixel(float x, float y, int colour) {
  const int px = ToPixelX(x), py = ToPixelY(y);
  Plot(px, py, colour);
  Touch(px, py, px, py);
}

int GraphicsScreen::GetPixel(float x, float y) const {
  const int px = ToPixelX(x), py = ToPixelY(y);
  // Off the screen the answer is -1, which no stored colour can be.
  if (px < 0 || py < 0 || px >= Width || py >= Height) return -1;
  return At(px, py);
}

void GraphicsScreen::Line(float x1, float y1, float x2, float y2, int colour) {
  int ax = ToPixelX(x1), ay = ToPixelY(y1);
  int bx = ToPixelX(x2), by = ToPixelY(y2);
  Touch(ax, ay, bx, by);
  // A line reaching far off the screen is cut to the part near it first, so that the
  // walk stays short and what is visible is drawn whole.
  constexpr int kMargin = 4 * Width;
  if (std::max({std::abs(ax), std::abs(ay), std::abs(bx), std::abs(by)}) > kMargin) {
    const double dx = double(bx) - ax, dy = double(by) - ay;
    double t0 = 0, t1 = 1;
    // Keeps the part of the segment where p * t <= q; false when nothing is left.
    auto keep = [&](double p, double q) {
      // The segment runs parallel to this edge, so it lies wholly on one side of it.
      if (p == 0) return q >= 0;
      const double t = q / p;
      if (p < 0) {
        if (t > t1) return false;
        t0 = std::max(t0, t);
      } else {
        if (t < t0) return false;
        t1 = std::min(t1, t);
      }
      return true;
    };
    // The four tests keep x from -1 to Width and y from -1 to Height. A line from x = -10000 to
    // 10000, when cut, gets t0 = -9999 / -20000 = 0.49995 and so starts at x = -1.
    if (!keep(-dx, ax + 1.0) || !keep(dx, double(Width) - ax) || !keep(-dy, ay + 1.0) ||
        !keep(dy, double(Height) - ay))
      return;
    // The new start waits in cx and cy because the new end is still worked out from the old ax and
    // ay.
    const int cx = RoundToPixel(ax + dx * t0), cy = RoundToPixel(ay + dy * t0);
    bx = RoundToPixel(ax + dx * t1), by = RoundToPixel(ay + dy * t1);
    ax = cx, ay = cy;
  }
  const int dx = std::abs(bx - ax), sx = ax < bx ? 1 : -1;
  const int dy = -std::abs(by - ay), sy = ay < by ? 1 : -1;
  // Here dy is negative and err weighs the two directions against each other. From (0,0) to (3,1)
  // err starts at 2 and the walk sets (0,0), (1,0), (2,1) and (3,1). Both tests below use the same
  // e2, so one step can move diagonally.
  int err = dx + dy;
  for (;;) {
    Plot(ax, ay, colour);
    if (ax == bx && ay == by) break;
    const int e2 = 2 * err;
    if (e2 >= dy) { err += dy; ax += sx; }
    if (e2 <= dx) { err += dx; ay += sy; }
  }
}

void GraphicsScreen::Box(float x1, float y1, float x2, float y2, int colour) {
  Line(x1, y1, x2, y1, colour);
  Line(x2, y1, x2, y2, colour);
  Line(x2, y2, x1, y2, colour);
  Line(x1, y2, x1, y1, colour);
}

void GraphicsScreen::FilledBox(float x1, float y1, float x2, float y2, int colour) {
  // Cutting to the screen before the loops keeps them short for huge boxes; a box wholly outside
  // leaves a loop with nothing to do.
  const int ax = std::max(0, std::min(ToPixelX(x1), ToPixelX(x2)));
  const int bx = std::min(Width - 1, std::max(ToPixelX(x1), ToPixelX(x2)));
  const int ay = std::max(0, std::min(ToPixelY(y1), ToPixelY(y2)));
  const int by = std::min(Height - 1, std::max(ToPixelY(y1), ToPixelY(y2)));
  for (int y = ay; y <= by; ++y)
    for (int x = ax; x <= bx; ++x) Plot(x, y, colour);
  Touch(ax, ay, bx, by);
}

void GraphicsScreen::PlotCircle(int cx, int cy, int r, int colour) {
  // Midpoint circle: the eight symmetric points of each step of one octant.
  int x = r, y = 0, err = 1 - r;
  while (x >= y) {
    Plot(cx + x, cy + y, colour); Plot(cx - x, cy + y, colour);
    Plot(cx + x, cy - y, colour); Plot(cx - x, cy - y, colour);
    Plot(cx + y, cy + x, colour); Plot(cx - y, cy + x, colour);
    Plot(cx + y, cy - x, colour); Plot(cx - y, cy - x, colour);
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

void GraphicsScreen::Circle(float cx, float cy, float radius, int colour) {
  const int px = ToPixelX(cx), py = ToPixelY(cy);
  // The radius follows the horizontal scale alone, so a circle stays round in pixels even where
  // the window stretches y differently.
  double scale = world_ ? (Width - 1) / (double(wx2_) - wx1_) : 1.0;
  const int r = RoundToPixel(double(radius) * scale);
  if (r <= 0) {
    Plot(px, py, colour);
    Touch(px, py, px, py);
    return;
  }
  if (r <= 4 * Width) {
    PlotCircle(px, py, r, colour);
  } else {
    // Too large to walk: the ring is worked out only where it may cross the screen, one
    // pixel per row where it is steep and one per column where it is flat, as the walk
    // would set them.
    const double rr = double(r) * r, diagonal = r / std::sqrt(2.0);
    for (int y = 0; y < Height; ++y) {
      const double dy = double(y) - py;
      if (std::fabs(dy) > diagonal) continue;
      const double dx = std::sqrt(rr - dy * dy);
      Plot(RoundToPixel(px + dx), y, colour);
      Plot(RoundToPixel(px - dx), y, colour);
    }
    for (int x = 0; x < Width; ++x) {
      const double dx = double(x) - px;
      if (std::fabs(dx) >= diagonal) continue;
      const double dy = std::sqrt(rr - dx * dx);
      Plot(x, RoundToPixel(py + dy), colour);
      Plot(x, RoundToPixel(py - dy), colour);
    }
  }
  Touch(px - r, py - r, px + r, py + r);
}

void GraphicsScreen::FloodFill(float x, float y, int fill, int border) {
  const int sx = ToPixelX(x), sy = ToPixelY(y);
  if (sx < 0 || sy < 0 || sx >= Width || sy >= Height) return;
  // Stored colours have four bits, so the border must be cut to four as well to compare equal.
  border &= 15;
  if (At(sx, sy) == border) return;
  // Scanline fill over a visited map, so that pixels that already have the fill colour
  // are crossed once and never revisited.
  std::vector<bool> seen(Width * Height, false);
  std::vector<std::pair<int, int>> stack{{sx, sy}};
  int minX = sx, maxX = sx, minY = sy, maxY = sy;
  auto open = [&](int px, int py) { return At(px, py) != border && !seen[py * Width + px]; };
  while (!stack.empty()) {
    auto [px, py] = stack.back();
    stack.pop_back();
    // A pixel can be pushed more than once, from the rows above and below, and may have been
    // filled since.
    if (!open(px, py)) continue;
    int left = px, right = px;
    while (left > 0 && open(left - 1, py)) --left;
    while (right < Width - 1 && open(right + 1, py)) ++right;
    for (int i = left; i <= right; ++i) {
      seen[py * Width + i] = true;
      Plot(i, py, fill);
    }
    minX = std::min(minX, left), maxX = std::max(maxX, right);
    minY = std::min(minY, py), maxY = std::max(maxY, py);
    for (int ny : {py - 1, py + 1}) {
      if (ny < 0 || ny >= Height) continue;
      bool inRun = false;
      // One seed for each open run is enough, since the run is widened both ways when popped. If
      // columns 3 to 5 and 8 to 9 are open, only 3 and 8 are pushed.
      for (int i = left; i <= right; ++i) {
        const bool o = open(i, ny);
        if (o && !inRun) stack.emplace_back(i, ny);
        inRun = o;
      }
    }
  }
  Touch(minX, minY, maxX, maxY);
}

PixelBlock GraphicsScreen::Save(float x1, float y1, float x2, float y2) const {
  const int ax = std::min(ToPixelX(x1), ToPixelX(x2)), bx = std::max(ToPixelX(x1), ToPixelX(x2));
  const int ay = std::min(ToPixelY(y1), ToPixelY(y2)), by = std::max(ToPixelY(y1), ToPixelY(y2));
  PixelBlock block;
  // An area partly off the screen is not saved at all, and Put draws nothing for an empty block.
  if (ax < 0 || ay < 0 || bx >= Width || by >= Height) return block;
  block.width = bx - ax + 1;
  block.height = by - ay + 1;
  block.pixels.reserve(block.width * block.height);
  for (int py = ay; py <= by; ++py)
    for (int px = ax; px <= bx; ++px) block.pixels.push_back(pixels_[py * Width + px]);
  // Only characters whose cells lie wholly inside are saved, so the first cell is rounded up. With
  // cells 8 wide, ax = 3 and bx = 24 give firstColumn 1, two columns and cellsX 5.
  const int firstColumn = (ax + CellWidth - 1) / CellWidth, firstRow = (ay + CellHeight - 1) / CellHeight;
  block.cellColumns = std::max(0, (bx + 1) / CellWidth - firstColumn);
  block.cellRows = std::max(0, (by + 1) / CellHeight - firstRow);
  block.cellsX = firstColumn * CellWidth - ax, block.cellsY = firstRow * CellHeight - ay;
  for (int row = 0; row < block.cellRows; ++row)
    for (int column = 0; column < block.cellColumns; ++column)
      block.cells.push_back(cells_[(firstRow + row) * TextColumns + firstColumn + column]);
  return block;
}

void GraphicsScreen::Put(float x, float y, const PixelBlock& block, PutMode mode) {
  if (block.Empty()) return;
  const int left = ToPixelX(x);
  // With y upwards the given point is the block's lower left corner, otherwise its upper left.
  const int top = yUp_ && world_ ? ToPixelY(y) - block.height + 1 : ToPixelY(y);
  for (int j = 0; j < block.height; ++j) {
    const int py = top + j;
    if (py < 0 || py >= Height) continue;
    for (int i = 0; i < block.width; ++i) {
      const int px = left + i;
      if (px < 0 || px >= Width) continue;
      const std::uint8_t v = block.pixels[j * block.width + i];
      // Putting the same block twice with Xor at one place restores what was there.
      Plot(px, py, mode == PutMode::Xor ? (pixels_[py * Width + px] ^ v) : v);
    }
  }
  const int cellsLeft = left + block.cellsX, cellsTop = top + block.cellsY;
  // Characters follow the pixels only if they land exactly on the cell grid: with cells 8 wide and
  // cellsX 5, left = 11 gives 16, column 2, while left = 12 copies pixels alone.
  if (mode == PutMode::Copy && cellsLeft % CellWidth == 0 && cellsTop % CellHeight == 0) {
    for (int row = 0; row < block.cellRows; ++row)
      for (int column = 0; column < block.cellColumns; ++column) {
        const int r = cellsTop / CellHeight + row, c = cellsLeft / CellWidth + column;
        if (r >= 0 && r < TextRows && c >= 0 && c < TextColumns)
          cells_[r * TextColumns + c] = block.cells[row * block.cellColumns + column];
      }
  }
  Touch(left, top, left + block.width - 1, top + block.height - 1);
}

// Rows and columns count from 1. The whole cell is painted, background included, so the earlier
// character is covered.
void GraphicsScreen::DrawCell(int row, int column, unsigned char ch, int foreground, int background) {
  if (row < 1 || row > TextRows || column < 1 || column > TextColumns) return;
  cells_[(row - 1) * TextColumns + (column - 1)] = ch;
  const Glyph& glyph = ScreenFont[ch];
  const int x0 = (column - 1) * CellWidth, y0 = (row - 1) * CellHeight;
  for (int j = 0; j < CellHeight; ++j)
    for (int i = 0; i < CellWidth; ++i)
      Plot(x0 + i, y0 + j, (glyph[j] & (0x80 >> i)) ? foreground : background);
  Touch(x0, y0, x0 + CellWidth - 1, y0 + CellHeight - 1);
}

unsigned char GraphicsScreen::CellCharacter(int row, int column) const {
  if (row < 1 || row > TextRows || column < 1 || column > TextColumns) return ' ';
  return cells_[(row - 1) * TextColumns + (column - 1)];
}

void GraphicsScreen::ScrollTextUp(int background) {
  // The ranges overlap, which a forward copy allows because the destination starts before the
  // source.
  std::copy(pixels_.begin() + CellHeight * Width, pixels_.end(), pixels_.begin());
  std::fill(pixels_.end() - CellHeight * Width, pixels_.end(), static_cast<std::uint8_t>(background & 15));
  std::copy(cells_.begin() + TextColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - TextColumns, cells_.end(), ' ');
  changes_.assign(1, PixelRect{0, 0, Width - 1, Height - 1});
}

}  // namespace zek

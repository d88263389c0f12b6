#pragma once

namespace zek {

// Where a picture of width x height pixels stands in a window: the largest size that
// fits, in the picture's own shape, centred on borders. A whole-number scale is taken
// when it fills most of that size (it keeps every pixel the same size); otherwise the
// picture fills it at a fractional scale. Windows smaller than the picture shrink it.
struct PictureFit {
  int x = 0, y = 0;          // top-left corner in the window
  int width = 0, height = 0; // size in window pixels, at least 1 x 1

  // The first window column (row) that shows picture column (row) `source` or a later
  // one; Column(width of picture) is x + width. Window pixel x shows picture column
  // (x - this->x) * picture width / width.
  int Column(int source, int pictureWidth) const { return x + (source * width + pictureWidth - 1) / pictureWidth; }
  int Row(int source, int pictureHeight) const { return y + (source * height + pictureHeight - 1) / pictureHeight; }
};

PictureFit FitPicture(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);

}  // namespace zek

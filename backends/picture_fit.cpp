#include "backends/picture_fit.h"

#include <algorithm>

namespace zek {

namespace {

// A whole-number scale is kept while it is at least this share of the largest fit: the
// borders it leaves are then narrow, and every pixel stays the same size.
constexpr double kWholeScaleShare = 0.9;

}  // namespace

PictureFit FitPicture(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight) {
  windowWidth = std::max(windowWidth, 1), windowHeight = std::max(windowHeight, 1);
  PictureFit fit;
  // The largest size in the picture's shape; 64-bit products, as window sizes multiply.
  if (static_cast<long long>(windowWidth) * pictureHeight <= static_cast<long long>(windowHeight) * pictureWidth) {
    fit.width = windowWidth;
    fit.height = static_cast<int>(static_cast<long long>(windowWidth) * pictureHeight / pictureWidth);
  } else {
    fit.height = windowHeight;
    fit.width = static_cast<int>(static_cast<long long>(windowHeight) * pictureWidth / pictureHeight);
  }
  const int whole = std::min(windowWidth / pictureWidth, windowHeight / pictureHeight);
  if (whole >= 1 && whole * pictureWidth >= kWholeScaleShare * fit.width) {
    fit.width = whole * pictureWidth;
    fit.height = whole * pictureHeight;
  }
  fit.width = std::max(fit.width, 1), fit.height = std::max(fit.height, 1);
  fit.x = (windowWidth - fit.width) / 2;
  fit.y = (windowHeight - fit.height) / 2;
  return fit;
}

}  // namespace zek

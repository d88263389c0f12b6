#include "backends/picture_fit.h"

#include <gtest/gtest.h>

namespace zek {
namespace {

// The screen's place in windows of many sizes: whole scales where they nearly fill the
// window, fractional ones otherwise, always whole, centred and in the screen's shape.
TEST(PictureFit, LargestShapeKeepingPlaceInTheWindow) {
  const struct {
    int windowWidth, windowHeight;
    PictureFit fit;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},      {1280, 960, {0, 0, 1280, 960}},   {1366, 768, {171, 0, 1024, 768}},
      {1279, 959, {0, 0, 1278, 959}},    {700, 520, {30, 20, 640, 480}},   {1400, 1000, {60, 20, 1280, 960}},
      {1000, 600, {100, 0, 800, 600}},   {600, 800, {0, 175, 600, 450}},   {400, 300, {0, 0, 400, 300}},
      {320, 240, {0, 0, 320, 240}},      {1, 1, {0, 0, 1, 1}},             {0, 0, {0, 0, 1, 1}},
      {3840, 2160, {480, 0, 2880, 2160}},
  };
  for (const auto& c : cases) {
    const PictureFit fit = FitPicture(c.windowWidth, c.windowHeight, 640, 480);
    const std::string size = std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight);
    EXPECT_EQ(fit.x, c.fit.x) << size;
    EXPECT_EQ(fit.y, c.fit.y) << size;
    EXPECT_EQ(fit.width, c.fit.width) << size;
    EXPECT_EQ(fit.height, c.fit.height) << size;
  }
}

// Every window pixel of the picture shows one picture pixel, and every picture pixel
// shows in at least one window pixel when the picture is not shrunk.
TEST(PictureFit, ColumnsAndRowsCoverThePicture) {
  for (const int windowWidth : {400, 640, 1000, 1279, 1920}) {
    const PictureFit fit = FitPicture(windowWidth, 2000, 640, 480);
    EXPECT_EQ(fit.Column(0, 640), fit.x) << windowWidth;
    EXPECT_EQ(fit.Column(640, 640), fit.x + fit.width) << windowWidth;
    EXPECT_EQ(fit.Row(480, 480), fit.y + fit.height) << windowWidth;
    for (int p = 0; p < 640; ++p) {
      const int first = fit.Column(p, 640), next = fit.Column(p + 1, 640);
      EXPECT_LE(first, next) << windowWidth << " column " << p;
      if (fit.width >= 640) {
        EXPECT_LT(first, next) << windowWidth << " column " << p;
      }
    }
  }
}

}  // namespace
}  // namespace zek

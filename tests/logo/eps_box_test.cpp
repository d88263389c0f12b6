#include "logo/eps_box.h"

#include <gtest/gtest.h>

namespace zek {
namespace {

TEST(EpsBoundingBox, CoversTheCircleWithItsMargin) {
  const struct {
    float radius, centreX, centreYFromBottom;
    EpsBox box;
  } cases[] = {
      {4, 10.5f, 19, {181, 422, 414, 655}},
      {5, 10.5f, 19, {153, 394, 442, 683}},
      // The smallest logo in the top-left corner: the margin reaches past the left edge.
      {0.1f, 0.1f, 28.9f, {-3, 814, 9, 825}},
      // The largest logo in the bottom-left corner: both lower values are negative.
      {10, 10, 10, {-3, -3, 570, 570}},
  };
  for (const auto& c : cases) {
    const EpsBox box = EpsBoundingBox(c.radius, c.centreX, c.centreYFromBottom);
    EXPECT_EQ(box.llx, c.box.llx) << "radius " << c.radius;
    EXPECT_EQ(box.lly, c.box.lly) << "radius " << c.radius;
    EXPECT_EQ(box.urx, c.box.urx) << "radius " << c.radius;
    EXPECT_EQ(box.ury, c.box.ury) << "radius " << c.radius;
  }
}

}  // namespace
}  // namespace zek

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logo/option_rules.h"

namespace zek::test {
namespace {

// On A4 and Letter the centre is measured from the top of that paper and kept on it; the
// original page keeps its limits.
TEST(PaperLimits, TheCentreIsMeasuredFromThePapersTopAndKeptOnIt) {
  const struct {
    PaperSize paper;
    float x, y;
    float centreX, centreYFromBottom;
    std::vector<std::string> notices;
  } cases[] = {
      {PaperSize::Original, 10.5f, 6, 10.5f, 23, {}},
      {PaperSize::A4, 10.5f, 6, 10.5f, 23.7f, {}},
      {PaperSize::Letter, 10.5f, 6, 10.5f, 21.94f, {}},
      {PaperSize::Letter, 18, 26, 17.59f, 4, {"x 18 limited to 17.59", "y 26 limited to 23.94"}},
      {PaperSize::A4, 18, 26, 17, 4, {"x 18 limited to 17", "y 26 limited to 25.7"}},
      {PaperSize::Original, 18, 26, 17, 4, {"x 18 limited to 17", "y 26 limited to 25"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.paper)) + " " + std::to_string(c.x) + " " + std::to_string(c.y));
    LogoRequest request;
    request.Radius = 4;
    request.X = c.x;
    request.YFromTop = c.y;
    request.Paper = c.paper;
    const LimitedOptions limited = LimitRequest(request);
    EXPECT_FLOAT_EQ(limited.Options.CentreX, c.centreX);
    EXPECT_FLOAT_EQ(limited.Options.CentreY, c.centreYFromBottom);
    EXPECT_EQ(limited.Options.Paper, c.paper);
    EXPECT_EQ(limited.Notices, c.notices);
  }
}

}  // namespace
}  // namespace zek::test

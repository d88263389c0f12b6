#include "logo/print_size.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logo/option_rules.h"

namespace zek::test {
namespace {

LogoOptions Logo(float radius, LogoLanguage language = LogoLanguage::English) {
  LogoRequest request;
  request.Radius = radius;
  request.Language = language;
  return LimitRequest(request).Options;
}

// A small logo is told part by part, with the size it has and the radius from which it
// would do; a large one, or one without wording, is not.
TEST(PrintSize, SmallLogosAreToldAndLargeOnesAreNot) {
  EXPECT_EQ(PrintSizeWarnings(Logo(0.5f)),
            (std::vector<std::string>{
                "the wording's capitals are 0.6 mm tall; print shops ask for 1.5 mm, from radius 1.3 cm",
                "the wording's thinnest strokes are 0.10 mm wide; print shops ask for 0.25 mm, from radius 1.3 cm",
                "the separator dots are 0.21 mm across; print shops ask for 0.25 mm, from radius 0.6 cm",
            }));
  EXPECT_EQ(PrintSizeWarnings(Logo(0.75f))[0],
            "the wording's capitals are 0.9 mm tall; print shops ask for 1.5 mm, from radius 1.3 cm");
  EXPECT_EQ(PrintSizeWarnings(Logo(0.5f, LogoLanguage::Local)).size(), 3u);
  for (const float radius : {1.3f, 5.0f, 10.0f}) EXPECT_EQ(PrintSizeWarnings(Logo(radius)).size(), 0u) << radius;
}

// The radius named is the first that does: a tenth of a cm less still falls short, and a
// size just short of the minimum never reads as the minimum.
TEST(PrintSize, TheRadiusNamedIsTheFirstThatDoes) {
  EXPECT_EQ(PrintSizeWarnings(Logo(1.2f)),
            (std::vector<std::string>{
                "the wording's capitals are 1.4 mm tall; print shops ask for 1.5 mm, from radius 1.3 cm",
                "the wording's thinnest strokes are 0.24 mm wide; print shops ask for 0.25 mm, from radius 1.3 cm",
            }));
  EXPECT_EQ(PrintSizeWarnings(Logo(1.25f)).size(), 2u);
  const std::vector<std::string> dots = PrintSizeWarnings(Logo(0.59f));
  ASSERT_EQ(dots.size(), 3u);
  EXPECT_EQ(dots[2], "the separator dots are 0.24 mm across; print shops ask for 0.25 mm, from radius 0.6 cm");
  EXPECT_EQ(PrintSizeWarnings(Logo(0.6f)).size(), 2u);
}

}  // namespace
}  // namespace zek::test

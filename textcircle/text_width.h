#pragma once
#include <string_view>

namespace zek {

// A text's printed width, and how many of its characters the width tables do not list
// (each counted 4 mm at 12 points). The caller that shows the drawing warns of them.
struct MeasuredText {
  float Cm = 0;
  int Unlisted = 0;
};

// The printed width of `text` in centimetres at `size` points in the font that `fontCode`
// selects (2 and 14 measure with the regular widths, every other code with the bold
// ones), without letter spacing. Each character is scaled before it is added, and the sum
// is turned into centimetres once at the end, so the result matches the wording layout to
// the last bit.
MeasuredText TextWidth(float size, std::string_view text, int fontCode);

}  // namespace zek

#pragma once
#include <string_view>

#include "platform/services.h"

namespace zek {

// The printed width of `text` in centimetres at `size` points in the font that `fontCode`
// selects (2 and 14 measure with the regular widths, every other code with the bold
// ones), without letter spacing. Each character is scaled before it is added, and the sum
// is turned into centimetres once at the end, so the result matches the wording layout to
// the last bit. A character outside the tables counts 4 mm at 12 points and sounds the
// 500 Hz warning tone for one tick.
float TextWidth(Services& services, float size, std::string_view text, int fontCode);

}  // namespace zek

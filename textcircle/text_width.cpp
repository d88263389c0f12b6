/*
 * Sums table widths scaled from 12 points to the requested size, with a fixed width for unlisted
 * characters.
 */
#include "textcircle/text_width.h"

#include "textcircle/width_tables.h"

namespace zek {

MeasuredText TextWidth(float size, std::string_view text, int fontCode) {
  const float scale = size / 12;
  float total = 0;
  MeasuredText measured;
  for (char c : text) {
    if (const auto width = CharacterWidth(fontCode, static_cast<unsigned char>(c))) {
      total = total + scale * *width;
    } else {
      total = total + scale * UnlistedCharacterWidth;
      ++measured.Unlisted;
    }
  }
  // A single 0 at 24 points totals 4.725 mm, giving 0.4725.
  measured.Cm = total / 10;
  return measured;
}

}  // namespace zek

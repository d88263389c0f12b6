#include "textcircle/text_width.h"

#include "textcircle/width_tables.h"

namespace zek {

float TextWidth(Services& services, float size, std::string_view text, int fontCode) {
  const float scale = size / 12;
  float total = 0;
  for (char c : text) {
    if (const auto width = CharacterWidth(fontCode, static_cast<unsigned char>(c))) {
      total = total + scale * *width;
    } else {
      total = total + scale * UnlistedCharacterWidth;
      services.Tone(500, 1);
    }
  }
  return total / 10;
}

}  // namespace zek

/*
 * Converts text between Latin-1 and UTF-8, one character at a time.
 */
#include "fonts/font_face.h"

namespace zek {

std::string TextUtf8(std::string_view text) {
  std::string utf8;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
      utf8 += c;
    } else {
      // The top two bits go in the lead byte, the low six in the next: 0xE9 becomes 0xC3 0xA9.
      utf8 += static_cast<char>(0xC0 | (code >> 6));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return utf8;
}

std::string LatinText(std::string_view utf8) {
  std::string latin1;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    // A lead byte that ends the text has no partner to read, so it is copied unchanged.
    if (byte >= 0xC0 && i + 1 < utf8.size())
      latin1 += static_cast<char>(((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu));
    else
      latin1 += static_cast<char>(byte);
  }
  return latin1;
}

}  // namespace zek

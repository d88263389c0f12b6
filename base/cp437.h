#pragma once
#include <string>

namespace zek {

// The program's texts are single bytes of the PC screen's code page (CP437). These give
// the Unicode character that each byte shows as, control codes included (2 is the face,
// 24 and 25 the arrows), for the terminal, the screen text and the font table.
char32_t Cp437ToUnicode(unsigned char code);
std::string Cp437ToUtf8(unsigned char code);
std::string Utf8FromCodePoint(char32_t c);
// The key text of a character typed on a keyboard: its code-page byte, or "" for a
// control character or a character that the code page lacks.
std::string KeyForTypedCharacter(char32_t c);

}  // namespace zek

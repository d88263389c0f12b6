#pragma once
#include <string>

namespace zek {

// Key texts: a typed character is itself; an extended key is NUL and its scan-code
// character.
namespace keys {
inline const std::string Enter = "\r";
inline const std::string Esc = "\x1b";
inline const std::string Backspace = "\b";
inline std::string Extended(char scan) { return std::string(1, '\0') + scan; }
inline const std::string F1 = Extended(';');
inline const std::string Up = Extended('H');
inline const std::string Down = Extended('P');
inline const std::string Left = Extended('K');
inline const std::string Right = Extended('M');
inline const std::string PageUp = Extended('I');
inline const std::string PageDown = Extended('Q');
inline const std::string Home = Extended('G');
inline const std::string End = Extended('O');
// F1 to F10 are the scan codes ';' to 'D'.
inline std::string Function(int n) { return Extended(static_cast<char>(';' + n - 1)); }
}  // namespace keys

}  // namespace zek

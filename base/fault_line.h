#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace zek {

// A fault's message as the command line prints it: one line whatever it quotes, each
// control character that a value given to the program brought in written as \n, \r, \t
// or \xHH.
inline std::string FaultLine(std::string_view message) {
  std::string line;
  line.reserve(message.size());
  for (const char c : message) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') line += "\\n";
    else if (c == '\r') line += "\\r";
    else if (c == '\t') line += "\\t";
    else if (byte < 0x20 || byte == 0x7f) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      line += escaped;
    } else line += c;
  }
  return line;
}

}  // namespace zek

#pragma once
#include <string>
#include <string_view>

namespace zek {

// The text's bytes as UTF-8, each byte the Latin-1 character of its code.
std::string TextUtf8(std::string_view text);

// The Latin-1 bytes of TextUtf8's UTF-8.
std::string LatinText(std::string_view utf8);

}  // namespace zek

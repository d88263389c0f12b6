#include "base/cp437.h"

#include <gtest/gtest.h>

namespace zek {
namespace {

// Typed characters become the code-page byte that shows them; control characters and
// characters outside the code page are no key at all.
TEST(KeyForTypedCharacter, GivesTheCodePageByteOrNothing) {
  const struct {
    char32_t typed;
    std::string key;
  } cases[] = {
      {U'a', "a"},         {U' ', " "},         {U'~', "~"},         {U'\u00E9', "\x82"},  // é
      {U'\u00DF', "\xE1"}, {U'\u00A0', "\xFF"}, {U'\u00B0', "\xF8"},  // ß, no-break space, °
      {U'\u2550', "\xCD"},  // a line of the double frame
      {U'\t', ""},         {U'\x7F', ""},       {U'\u0085', ""},     {U'\u20AC', ""},  // €
      {U'\u263A', ""},  // the face: its code is a control code when typed
  };
  for (const auto& c : cases) EXPECT_EQ(KeyForTypedCharacter(c.typed), c.key) << std::hex << unsigned(c.typed);
}

TEST(KeyForTypedCharacter, TurnsEveryHighCodeBackIntoItself) {
  for (int code = 128; code < 256; ++code)
    EXPECT_EQ(KeyForTypedCharacter(Cp437ToUnicode(static_cast<unsigned char>(code))),
              std::string(1, static_cast<char>(code)))
        << code;
}

}  // namespace
}  // namespace zek

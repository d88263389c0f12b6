/*
 * Checks how option texts become typed values, and which pairs of logo colours and ground are
 * refused. Tables of spellings go through the Read functions, which return either a value or a
 * message. Colours and grounds are also turned back into words and read again, so that writer and
 * reader must agree. The ground check then works on values of the same types, without any text.
 */
#include <gtest/gtest.h>

#include <string>

#include "logo/option_rules.h"

namespace zek {
namespace {

// The new values in every spelling that is taken, and the faults of the ones that are not.
TEST(OptionValues, VersionsPixelsGroundsAndNames) {
  // Case does not matter, and "color" is taken beside "colour", the spelling that the refusal
  // lists.
  for (const auto& [word, colours] : {std::pair{"black", LogoColours::Black}, std::pair{"WHITE", LogoColours::White},
                                      std::pair{"Reversed", LogoColours::Reversed}, std::pair{"bw", LogoColours::BlackWhite},
                                      std::pair{"color", LogoColours::Colours}}) {
    const Result<LogoColours> read = ReadColours("--colours", word);
    ASSERT_TRUE(read) << word;
    EXPECT_EQ(*read, colours) << word;
    // Words are not compared here, since several can stand for one value: "color" need only come
    // back as the same colours.
    EXPECT_EQ(*ReadColours("--colours", ColoursWordOf(colours)), colours) << "the word of " << word << " reads back";
  }
  EXPECT_EQ(ReadColours("--colours", "grey").Message(),
            "--colours takes bw, colour, black, white or reversed, not \"grey\"");

  // Both limits are tried from each side: 16 and 8192 pass, 15 and 8193 do not. Each side of WxH
  // must fit by itself, so "100x10" fails on its height. "00032" is refused although 32 is in
  // range.
  const struct {
    const char* value;
    PngPixels pixels;  // 0 x 0: refused
  } pixels[] = {
      {"16", {16, 16}},      {"8192", {8192, 8192}}, {"1200x630", {1200, 630}}, {"1500X500", {1500, 500}},
      {"15", {}},            {"8193", {}},           {"1200x", {}},             {"x630", {}},
      {"100x10", {}},        {"-32", {}},            {"32.0", {}},              {"32x32x32", {}},
      {"", {}},              {"00032", {}},
  };
  for (const auto& c : pixels) {
    const Result<PngPixels> read = ReadPixels("--pixels", c.value);
    if (c.pixels.Given()) {
      ASSERT_TRUE(read) << c.value << ": " << read.Message();
      EXPECT_EQ(*read, c.pixels) << c.value;
    } else {
      EXPECT_FALSE(read) << c.value;
    }
  }
  EXPECT_EQ(ReadPixels("--pixels", "9000").Message(),
            "--pixels takes N or WxH pixels, each from 16 to 8192, not \"9000\"");

  // A flag of its own marks refusal, because the empty ground is a real result here: it is what
  // "transparent" reads as.
  const struct {
    const char* value;
    bool taken;
    LogoGround ground;
  } grounds[] = {
      {"transparent", true, {}},
      {"White", true, {true, 255, 255, 255}},
      {"#1A2b3C", true, {true, 0x1a, 0x2b, 0x3c}},
      {"#000000", true, {true, 0, 0, 0}},
      {"#12345", false, {}},
      {"#1234567", false, {}},
      {"#12345g", false, {}},
      {"123456", false, {}},
      {"black", true, {true, 0, 0, 0}},
      {"NAVY", true, {true, 0, 0, 0x80}},
      {"rebeccapurple", true, {true, 0x66, 0x33, 0x99}},
      {"#000", true, {true, 0, 0, 0}},
      {"#08f", true, {true, 0, 0x88, 0xff}},
      {"#ABC", true, {true, 0xaa, 0xbb, 0xcc}},
      {"#0g0", false, {}},
      {"#0000", false, {}},
      {"#", false, {}},
      {"", false, {}},
      {"navyblue", false, {}},
  };
  // Three hex digits are doubled one by one, so "#08f" gives 0, 0x88, 0xff. Four, five or seven
  // digits are refused, as are six without the "#".
  for (const auto& c : grounds) {
    const Result<LogoGround> read = ReadGround("--background", c.value);
    // Compared in both directions, so a bad value that is taken fails as surely as a good one
    // refused; it also guards the dereference below.
    ASSERT_EQ(static_cast<bool>(read), c.taken) << c.value;
    if (c.taken) {
      EXPECT_EQ(*read, c.ground) << c.value;
      EXPECT_EQ(*ReadGround("--background", GroundWordOf(*read)), c.ground) << c.value;
    }
  }

  for (const auto& [value, language] : {std::pair{"1", LogoLanguage::English}, std::pair{"EN", LogoLanguage::English},
                                        std::pair{"2", LogoLanguage::Local}, std::pair{"nb", LogoLanguage::Local},
                                        std::pair{"Nb", LogoLanguage::Local}}) {
    const Result<LogoLanguage> read = ReadLanguage("--language", value);
    ASSERT_TRUE(read) << value;
    EXPECT_EQ(*read, language) << value;
  }
  for (const char* value : {"no-NB", "nn", "3", "english", ""}) EXPECT_FALSE(ReadLanguage("--language", value)) << value;

  for (const char* name : {"logo-white", "Logo Weiß", "a"}) EXPECT_TRUE(ReadFileBase("--name", name)) << name;
  // The last name is one character over the limit; the same letters at exactly the limit pass
  // below.
  for (const std::string& name : {std::string(), std::string("a/b"), std::string(".hidden"), std::string(".."),
                                 std::string("tab\there"), std::string(LongestFileBase + 1, 'n')})
    EXPECT_FALSE(ReadFileBase("--name", name)) << name;
  EXPECT_TRUE(ReadFileBase("--name", std::string(LongestFileBase, 'n')));
}

// A version is refused on the one ground where its letters would not show.
TEST(OptionValues, GroundsWhereTheLettersDoNotShow) {
  // The first member says that a ground is given at all; the other three are red, green and blue.
  const LogoGround white{true, 255, 255, 255}, black{true, 0, 0, 0}, grey{true, 128, 128, 128};
  // White and reversed logos are lost on white, the other three on black.
  for (const LogoColours colours : {LogoColours::White, LogoColours::Reversed}) {
    EXPECT_FALSE(CheckGround(colours, white));
    EXPECT_TRUE(CheckGround(colours, black));
  }
  for (const LogoColours colours : {LogoColours::Black, LogoColours::BlackWhite, LogoColours::Colours}) {
    EXPECT_FALSE(CheckGround(colours, black));
    EXPECT_TRUE(CheckGround(colours, white));
  }
  // Mid grey hides none of these, and a ground that is not given has no colour to clash with, so
  // it passes too.
  for (const LogoColours colours : {LogoColours::White, LogoColours::Black, LogoColours::Colours}) {
    EXPECT_TRUE(CheckGround(colours, grey));
    EXPECT_TRUE(CheckGround(colours, LogoGround{}));
  }
  // The message names both the logo's colour and the option text that led to the clash.
  EXPECT_EQ(CheckGround(LogoColours::White, white).Message(),
            "the white logo does not show on a white ground (--background=white)");
}

}  // namespace
}  // namespace zek

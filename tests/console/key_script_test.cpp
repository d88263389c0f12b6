/*
 * Checks the parser that turns a key script, text standing in for typing, into a queue of steps,
 * each a key string with a count of idle polls. Readable scripts are compared step by step;
 * unreadable ones must give a failed Result.
 */
#include "console/key_script.h"

#include <gtest/gtest.h>

#include "console/keys.h"

namespace zek {
namespace {

TEST(KeyScript, ReadsCharactersNamedKeysAndIdlePolls) {
  const std::deque<ScriptStep> expected = {
      {"1", 0}, {keys::Enter, 0}, {"<", 0}, {"", 25}, {keys::F1, 0}, {keys::Function(10), 0},
      {keys::PageDown, 0}, {keys::Up, 0}, {keys::Esc, 0}, {keys::Backspace, 0}, {" ", 0}, {">", 0}};
  // A bare > stands for itself, but < opens a name and so has its own, lt.
  EXPECT_EQ(ParseKeyScript("1<Enter><lt><Idle:25><F1><F10><PgDn><Up><Esc><Backspace> >").Value(), expected);
  // The length is given because a plain literal would end at the leading NUL.
  EXPECT_EQ(keys::F1, std::string("\0;", 2));
  EXPECT_EQ(keys::Function(10), std::string("\0D", 2));
  EXPECT_TRUE(ParseKeyScript("").Value().empty());
  EXPECT_TRUE(ParseKeyScript("<Idle:0>").Value().empty());
  EXPECT_EQ(ParseKeyScript("<Idle:000999999999>").Value(), (std::deque<ScriptStep>{{"", kMostIdlePolls}}));
}

// A count past the bound is refused as too large, and reading it overflows nothing (the
// sanitizer build stops on signed overflow).
TEST(KeyScript, RefusesAnIdleCountPastTheBound) {
  // The first is one past the bound, the second one past the largest signed 64-bit number.
  for (const char* big : {"<Idle:1000000000>", "<Idle:9223372036854775808>", "<Idle:99999999999999999999999999>"}) {
    const Result<std::deque<ScriptStep>> script = ParseKeyScript(big);
    ASSERT_FALSE(script.Ok()) << big;
    EXPECT_NE(script.Message().find("is more than 999999999"), std::string::npos) << script.Message();
  }
}

TEST(KeyScript, RefusesWhatItCannotRead) {
  for (const char* bad : {"<F11>", "<enter>", "<Idle:>", "<Idle:x>", "<Idle:-1>", "abc<Enter", "<>"}) {
    EXPECT_FALSE(ParseKeyScript(bad).Ok()) << bad;
  }
}

}  // namespace
}  // namespace zek

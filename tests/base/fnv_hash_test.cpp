#include "base/fnv_hash.h"

#include <gtest/gtest.h>

namespace zek::test {
namespace {

// The published values of 64-bit FNV-1a, and a hash continued is the hash of the whole.
TEST(FnvHash, GivesThePublishedValues) {
  EXPECT_EQ(FnvHash(""), 0xcbf29ce484222325ull);
  EXPECT_EQ(FnvHash("a"), 0xaf63dc4c8601ec8cull);
  EXPECT_EQ(FnvHash("foobar"), 0x85944171f73967e8ull);
  EXPECT_EQ(FnvHash("bar", FnvHash("foo")), FnvHash("foobar"));
}

}  // namespace
}  // namespace zek::test

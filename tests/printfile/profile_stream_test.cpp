#include "printfile/profile_stream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "printfile/output_profile.h"
#include "tests/support/run_program.h"

namespace zek::test {
namespace {

std::string Inflated(const std::string& deflated, size_t size) {
  std::string bytes(size, '\0');
  uLongf length = static_cast<uLongf>(size);
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(bytes.data()), &length, reinterpret_cast<const Bytef*>(deflated.data()),
                       static_cast<uLong>(deflated.size())),
            Z_OK);
  bytes.resize(length);
  return bytes;
}

// Each profile's stream holds that profile: the default one's, compressed when the
// program was built, and any other, compressed once when first asked for.
TEST(DeflatedProfile, HoldsTheProfileItIsAskedFor) {
  const std::string standard = ReadFile(DefaultOutputProfilePath);
  if (standard.empty()) GTEST_SKIP() << DefaultOutputProfilePath << " is not installed (libgs-common)";
  std::string other = standard;
  other[other.size() / 2] ^= 0x55;
  for (const std::string* profile : {&standard, static_cast<const std::string*>(&other)}) {
    const auto deflated = DeflatedProfile(*profile);
    ASSERT_TRUE(deflated);
    EXPECT_LT(deflated->size(), profile->size());
    EXPECT_TRUE(Inflated(*deflated, profile->size()) == *profile);
    EXPECT_EQ(DeflatedProfile(*profile), deflated) << "made once";
  }
}

}  // namespace
}  // namespace zek::test

// A colour profile given with --icc, read as the print file reads it once the file's bytes
// are in (OutputProfile::FromBytes, which OutputProfile::Read calls). A profile that is
// taken is one that a print shop's processor can walk: its header's size is the file's,
// its tag table and every tag lie inside the file, it is a printer's CMYK profile of ICC
// version 2; and it converts colours into inks from 0 to 1. One that is refused gets a
// one-line reason naming it.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "printfile/output_profile.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

std::uint32_t BigEndian(std::string_view bytes, size_t at) {
  return std::uint32_t(std::uint8_t(bytes[at])) << 24 | std::uint32_t(std::uint8_t(bytes[at + 1])) << 16 |
         std::uint32_t(std::uint8_t(bytes[at + 2])) << 8 | std::uint32_t(std::uint8_t(bytes[at + 3]));
}

bool Walkable(std::string_view bytes) {
  if (bytes.size() < 132 || BigEndian(bytes, 0) != bytes.size()) return false;
  const std::uint64_t tags = BigEndian(bytes, 128);
  if (132 + 12 * tags > bytes.size()) return false;
  for (std::uint64_t tag = 0; tag < tags; ++tag) {
    const std::uint64_t offset = BigEndian(bytes, 132 + 12 * tag + 4), length = BigEndian(bytes, 132 + 12 * tag + 8);
    if (offset + length > bytes.size()) return false;
  }
  return bytes.substr(12, 8) == "prtrCMYK" && bytes.substr(36, 4) == "acsp" && bytes[8] == 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using namespace zek;
  const std::string bytes(fuzz::Bytes(data, size));
  const Result<OutputProfile> profile = OutputProfile::FromBytes(bytes, "shop.icc");
  if (!profile) {
    ZEK_FUZZ_CHECK(fuzz::IsOneLineReason(profile.Message()) && profile.Message().starts_with("shop.icc "),
                   profile.Message());
    return 0;
  }
  ZEK_FUZZ_CHECK(Walkable(bytes), "a profile whose layout a processor cannot walk is taken");
  ZEK_FUZZ_CHECK(profile->Bytes() == bytes, "the profile embedded is the one given");
  ZEK_FUZZ_CHECK(profile->Description().find('\0') == std::string::npos, "the description is text");
  for (const auto& rgb : {std::array{0.0, 0.0, 0.0}, std::array{1.0, 1.0, 1.0}, std::array{16 / 63.0, 32 / 63.0, 0.0},
                          std::array{32 / 63.0, 0.0, 0.0}}) {
    const Cmyk inks = profile->FromRgb(rgb[0], rgb[1], rgb[2]);
    for (const double ink : {inks.C, inks.M, inks.Y, inks.K})
      ZEK_FUZZ_CHECK(std::isfinite(ink) && ink >= 0 && ink <= 1, std::to_string(ink));
  }
  return 0;
}

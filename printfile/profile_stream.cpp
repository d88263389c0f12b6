#include "printfile/profile_stream.h"

#include <zlib.h>

#include <cstddef>
#include <cstring>
#include <memory>

#include "base/failure.h"
#include "base/recent_values.h"

namespace zek {

// The profile that the build found, and its compressed bytes (both empty when it found
// none); made by tools/make_deflated_profile.cpp.
extern const unsigned char BuiltProfileBytes[];
extern const unsigned char BuiltProfileDeflated[];
extern const std::size_t BuiltProfileSize;
extern const std::size_t BuiltProfileDeflatedSize;

namespace {

std::string Deflated(const std::string& bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    throw FatalError("zlib cannot compress the colour profile");
  out.resize(size);
  return out;
}

}  // namespace

std::shared_ptr<const std::string> DeflatedProfile(const std::string& profile) {
  if (BuiltProfileSize > 0 && profile.size() == BuiltProfileSize &&
      std::memcmp(profile.data(), BuiltProfileBytes, BuiltProfileSize) == 0) {
    static const auto built = std::make_shared<const std::string>(
        reinterpret_cast<const char*>(BuiltProfileDeflated), BuiltProfileDeflatedSize);
    return built;
  }
  // The last profiles compressed.
  static RecentValues<std::string, std::string, 4> compressed;
  return compressed.Get(profile, [&profile] { return std::make_shared<const std::string>(Deflated(profile)); });
}

}  // namespace zek

/*
 * Compresses a colour profile for embedding, or hands out the copy compressed at build time when
 * the bytes are the same.
 */
#include "printfile/profile_stream.h"

#include <cstddef>
#include <cstring>
#include <memory>

#include "base/deflate.h"
#include "base/failure.h"
#include "base/recent_values.h"
#include "printfile/built_profile.h"

namespace zek {

std::shared_ptr<const std::string> DeflatedProfile(const std::string& profile) {
  // With a size of 0 there is no built profile to compare. Equal sizes are checked first, so that
  // memcmp stays inside the profile's bytes.
  if (BuiltProfileSize > 0 && profile.size() == BuiltProfileSize &&
      std::memcmp(profile.data(), BuiltProfileBytes, BuiltProfileSize) == 0) {
    static const auto built = std::make_shared<const std::string>(
        reinterpret_cast<const char*>(BuiltProfileDeflated), BuiltProfileDeflatedSize);
    return built;
  }
  // The last profiles compressed.
  static RecentValues<std::string, std::string, 4> compressed;
  return compressed.Get(profile, [&profile] {
    Result<std::string> bytes = Deflated(profile, Deflation::Usual);
    if (!bytes) throw FatalError(bytes.Message() + " the colour profile");
    return std::make_shared<const std::string>(std::move(bytes).Value());
  });
}

}  // namespace zek

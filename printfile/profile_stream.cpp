#include "printfile/profile_stream.h"

#include <zlib.h>

#include <cstddef>
#include <cstring>
#include <list>
#include <mutex>
#include <utility>

#include "base/failure.h"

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

// The last profiles compressed, the latest first.
struct Compressed {
  std::mutex lock;
  std::list<std::pair<std::string, std::shared_ptr<const std::string>>> kept;
};

constexpr size_t kKept = 4;

}  // namespace

std::shared_ptr<const std::string> DeflatedProfile(const std::string& profile) {
  if (BuiltProfileSize > 0 && profile.size() == BuiltProfileSize &&
      std::memcmp(profile.data(), BuiltProfileBytes, BuiltProfileSize) == 0) {
    static const auto built = std::make_shared<const std::string>(
        reinterpret_cast<const char*>(BuiltProfileDeflated), BuiltProfileDeflatedSize);
    return built;
  }
  static Compressed compressed;
  {
    const std::lock_guard<std::mutex> held(compressed.lock);
    for (auto known = compressed.kept.begin(); known != compressed.kept.end(); ++known)
      if (known->first == profile) {
        compressed.kept.splice(compressed.kept.begin(), compressed.kept, known);
        return known->second;
      }
  }
  auto made = std::make_shared<const std::string>(Deflated(profile));
  const std::lock_guard<std::mutex> held(compressed.lock);
  compressed.kept.emplace_front(profile, made);
  if (compressed.kept.size() > kKept) compressed.kept.pop_back();
  return made;
}

}  // namespace zek

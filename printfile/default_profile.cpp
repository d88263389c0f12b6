#include <string>
#include <utility>
#include <vector>

#include "printfile/built_profile.h"
#include "printfile/output_profile.h"

namespace zek {

// The default profile's build-time values, apart from output_profile.cpp so that the
// build's tool (tools/make_deflated_profile.cpp) can use that file to make them.

Result<OutputProfile> OutputProfile::ReadOrDefault(const std::string& path) {
  if (!path.empty() || BuiltProfileSize == 0) return Read(path.empty() ? DefaultOutputProfilePath : path);
  std::vector<Known> known;
  for (std::size_t i = 0; i < BuiltProfileConversionCount; ++i) {
    const BuiltConversion& c = BuiltProfileConversions[i];
    known.push_back({c.Red, c.Green, c.Blue, {c.C, c.M, c.Y, c.K}});
  }
  return Checked(std::string(reinterpret_cast<const char*>(BuiltProfileBytes), BuiltProfileSize),
                 BuiltProfileDescription, std::move(known));
}

}  // namespace zek

#pragma once
#include <memory>
#include <string>

namespace zek {

// The profile's bytes compressed as the print file's FlateDecode stream holds them,
// made once for each profile: the default profile's at build time, any other the first
// time it is asked for in a run (a few are kept, by their bytes). Any thread may ask.
// A failure of the compression throws FatalError.
std::shared_ptr<const std::string> DeflatedProfile(const std::string& profile);

}  // namespace zek

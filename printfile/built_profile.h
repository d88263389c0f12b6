#pragma once
#include <cstddef>

namespace zek {

// The default profile as the build found it (tools/make_deflated_profile.cpp): its bytes,
// the same compressed as the print file's stream holds them, its description, and what it
// makes of the logo's own colours (each component over 63, as the drawing gives them), so
// that a print file with the default profile needs no LittleCMS at run time. All empty
// (BuiltProfileSize 0) when the build found no sound profile; the program then reads the
// profile's file when it runs.
struct BuiltConversion {
  double Red, Green, Blue;  // the sRGB colour, 0 to 1
  double C, M, Y, K;        // its inks, as OutputProfile::FromRgb gives them
};

extern const unsigned char BuiltProfileBytes[];
extern const unsigned char BuiltProfileDeflated[];
extern const std::size_t BuiltProfileSize;
extern const std::size_t BuiltProfileDeflatedSize;
extern const char BuiltProfileDescription[];
extern const BuiltConversion BuiltProfileConversions[];
extern const std::size_t BuiltProfileConversionCount;

}  // namespace zek

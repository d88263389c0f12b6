#pragma once
#include <memory>
#include <string>
#include <vector>

#include "base/result.h"

namespace zek {

// Ink amounts from 0 to 1: cyan, magenta, yellow, black.
struct Cmyk {
  double C = 0, M = 0, Y = 0, K = 0;
  bool operator==(const Cmyk&) const = default;
};

// Where Debian's ghostscript packages put their CMYK output profile, the print file's
// profile unless the shop gives its own.
inline constexpr const char* DefaultOutputProfilePath = "/usr/share/color/icc/ghostscript/default_cmyk.icc";

// The ICC profile of the press that the print file is made for: a CMYK output (printer)
// profile of ICC version 2 (the one PDF 1.3 knows), checked when read, whose bytes the
// file embeds.
class OutputProfile {
 public:
  // The profile in `path`; a file that cannot be read, or is no CMYK output profile, gives
  // the reason.
  static Result<OutputProfile> Read(const std::string& path);
  // The profile in `path`, or with an empty path the default one: the profile that the
  // build found in DefaultOutputProfilePath, with its description and the logo's colours
  // converted when the program was built (printfile/built_profile.h), or the one in that
  // file now when the build found none.
  static Result<OutputProfile> ReadOrDefault(const std::string& path);
  // The same for the bytes of a profile; `name` names it in the reason.
  static Result<OutputProfile> FromBytes(std::string bytes, const std::string& name);

  const std::string& Bytes() const { return bytes_; }
  // The profile's own description ("Coated FOGRA39"), or "" when it has none.
  const std::string& Description() const { return description_; }

  // An sRGB colour (components 0 to 1) as this press's inks: relative colorimetric with
  // black point compensation. The amounts are rounded to 1/10000, so that the same
  // colour always gives the same file. Colours converted when the program was built are
  // not converted again.
  Cmyk FromRgb(double red, double green, double blue) const;

 private:
  OutputProfile() = default;
  // A colour whose inks are known without converting it.
  struct Known {
    double Red, Green, Blue;
    Cmyk Inks;
  };
  // A profile checked when the program was built, with its description and its colours;
  // it converts another colour as the same profile read now would.
  static OutputProfile Checked(std::string bytes, std::string description, std::vector<Known> known);
  std::string bytes_;
  std::string description_;
  // The conversion from sRGB into the profile, made when the profile is read and shared
  // by the copies of this profile, the threads that use them and the profiles of the same
  // bytes read since.
  // None for a profile checked when the program was built.
  struct Conversion;
  std::shared_ptr<const Conversion> conversion_;
  // Colours known without converting them.
  std::shared_ptr<const std::vector<Known>> known_;
};

}  // namespace zek

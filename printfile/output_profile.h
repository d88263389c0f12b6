#pragma once
#include <memory>
#include <string>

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
  // The profile in `path`, or with an empty path the one in DefaultOutputProfilePath.
  static Result<OutputProfile> ReadOrDefault(const std::string& path) {
    return Read(path.empty() ? DefaultOutputProfilePath : path);
  }
  // The same for the bytes of a profile; `name` names it in the reason.
  static Result<OutputProfile> FromBytes(std::string bytes, const std::string& name);

  const std::string& Bytes() const { return bytes_; }
  // The profile's own description ("Coated FOGRA39"), or "" when it has none.
  const std::string& Description() const { return description_; }

  // An sRGB colour (components 0 to 1) as this press's inks: relative colorimetric with
  // black point compensation. The amounts are rounded to 1/10000, so that the same
  // colour always gives the same file.
  Cmyk FromRgb(double red, double green, double blue) const;

 private:
  OutputProfile() = default;
  std::string bytes_;
  std::string description_;
  // The conversion from sRGB into the profile, made when the profile is read and shared
  // by the copies of this profile, the threads that use them and the profiles of the same
  // bytes read since.
  struct Conversion;
  std::shared_ptr<const Conversion> conversion_;
};

}  // namespace zek

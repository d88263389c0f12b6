// The one file that the static site's core reads: the press's default colour profile,
// which the print file is made with. It comes compressed with the core (the program's
// make-deflated-profile made the data at build time) and is inflated when first read; a
// profile of the user's own is the command line's (zek-logo make --icc).
#include <zlib.h>

#include <cstddef>
#include <string>

#include "base/regular_file.h"
#include "printfile/output_profile.h"

namespace zek {

extern const unsigned char BuiltProfileDeflated[];
extern const std::size_t BuiltProfileDeflatedSize;

Result<std::string> ReadRegularFile(const std::string& path, std::uint64_t largest) {
  if (path != DefaultOutputProfilePath)
    return Fault{"the web page reads no file; zek-logo make --icc takes a profile of your own"};
  std::string bytes(largest < (std::uint64_t{4} << 20) ? largest : (std::uint64_t{4} << 20), '\0');
  uLongf size = static_cast<uLongf>(bytes.size());
  if (uncompress(reinterpret_cast<Bytef*>(bytes.data()), &size, BuiltProfileDeflated,
                 static_cast<uLong>(BuiltProfileDeflatedSize)) != Z_OK)
    return Fault{"the web page's colour profile cannot be inflated"};
  bytes.resize(size);
  return bytes;
}

}  // namespace zek

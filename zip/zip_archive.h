#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/result.h"

namespace zek {

// ZIP archives made in memory with libzip: the web page's archive of the logo's files,
// the brand kit, and the packages of the office letterheads (an OpenDocument or Office
// Open XML file is a ZIP archive of its parts).

// One member of an archive, a file under its path inside ("svg/ZEK-LOGO.SVG"). A member
// that is `Stored` is kept uncompressed, as an OpenDocument package's first member,
// "mimetype", must be; the others are deflated.
struct ZipMember {
  std::string Path;
  std::string_view Bytes;
  bool Stored = false;
};

// The archive of `members`, in their order, each dated `modified` (seconds since 1970),
// so that the same members make the same archive byte for byte; or the reason it could
// not be made.
Result<std::string> ZipArchive(std::span<const ZipMember> members, std::int64_t modified);

}  // namespace zek

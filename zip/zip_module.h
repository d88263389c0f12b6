#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "base/result.h"
#include "zip/zip_archive.h"

namespace zek {

// The ZIP archives as the module that alone links libzip (zek-logo-zip.so, Module::Zip),
// so that only the runs that pack an archive (the brand kit) load it: ZipFiles are its
// entry points. The web server's module packs its archive with the same code, linked into
// it.
struct ZipFiles {
  // zip/zip_archive.h's ZipArchive.
  Result<std::string> (*Archive)(std::span<const ZipMember> members, std::int64_t modified);
};

}  // namespace zek

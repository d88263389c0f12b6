#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "base/result.h"
#include "zip/zip_archive.h"

namespace zek {

// The ZIP archives as the module that alone links libzip, so that only the runs that pack
// an archive (the brand kit) load it: ZipFiles are its entry points, which the program
// gets from the module's one C function, ZipFilesEntry. The web server's module packs its
// archive with the same code, linked into it.

inline constexpr const char* ZipModule = "zek-logo-zip.so";
inline constexpr const char* ZipFilesEntry = "zek_zip_files";

struct ZipFiles {
  // zip/zip_archive.h's ZipArchive.
  Result<std::string> (*Archive)(std::span<const ZipMember> members, std::int64_t modified);
};

}  // namespace zek

extern "C" const zek::ZipFiles* zek_zip_files();

#include "zip/zip_archive.h"

#include <zip.h>

#include <ctime>
#include <mutex>

namespace zek {

Result<std::string> ZipArchive(std::span<const ZipMember> members, std::int64_t modified) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!buffer) return Fault{std::string("cannot make the ZIP archive: ") + zip_error_strerror(&error)};
  zip_t* archive = nullptr;
  {
    // libzip (1.7) works out on its first open, into two statics of zip_open_from_source
    // and without a lock, which operations a source must offer to be written. Two archives
    // opened at once on the kit's threads could see the one set and the other not, and the
    // buffer taken for read-only: "Read-only archive", now and then. Opens go one at a time.
    static std::mutex opening;
    const std::lock_guard lock(opening);
    archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  }
  if (!archive) {
    zip_source_free(buffer);
    return Fault{std::string("cannot make the ZIP archive: ") + zip_error_strerror(&error)};
  }
  // The buffer outlives the archive, which would free it on closing: its bytes are the result.
  zip_source_keep(buffer);
  const auto failed = [&](zip_t* open) {
    std::string reason = std::string("cannot make the ZIP archive: ") + (open ? zip_strerror(open) : "");
    if (open) zip_discard(open);
    zip_source_free(buffer);
    return Fault{reason};
  };
  for (const ZipMember& member : members) {
    zip_source_t* source = zip_source_buffer(archive, member.Bytes.data(), member.Bytes.size(), 0);
    if (!source) return failed(archive);
    const zip_int64_t entry = zip_file_add(archive, member.Path.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (entry < 0) {
      zip_source_free(source);
      return failed(archive);
    }
    const auto index = static_cast<zip_uint64_t>(entry);
    if (zip_file_set_mtime(archive, index, static_cast<time_t>(modified), 0) < 0 ||
        zip_set_file_compression(archive, index, member.Stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                 member.Stored ? 0 : 9) < 0)
      return failed(archive);
  }
  if (zip_close(archive) < 0) return failed(archive);
  std::string bytes;
  zip_stat_t stat;
  if (zip_source_stat(buffer, &stat) < 0 || zip_source_open(buffer) < 0) return failed(nullptr);
  bytes.resize(stat.size);
  const zip_int64_t read = zip_source_read(buffer, bytes.data(), stat.size);
  zip_source_close(buffer);
  zip_source_free(buffer);
  if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) return Fault{"cannot read the ZIP archive back"};
  return bytes;
}

}  // namespace zek

#include "base/deflate.h"

#include <zlib.h>

namespace zek {

Result<std::string> Deflated(std::string_view bytes, Deflation effort) {
  int level = Z_DEFAULT_COMPRESSION, window = MAX_WBITS, memory = 8;
  if (effort == Deflation::Quick) level = Z_BEST_SPEED, window = 13, memory = 6;
  if (effort == Deflation::Smallest) {
    // A window no larger than the bytes (a font subset's few KiB): the same matches, and
    // a state a fraction of the 256 KiB that zlib would make and zero otherwise.
    level = Z_BEST_COMPRESSION;
    while (window > 9 && (std::size_t{1} << (window - 1)) >= bytes.size()) --window;
    memory = window > 14 ? 8 : window - 6;
  }
  z_stream z{};
  if (deflateInit2(&z, level, Z_DEFLATED, window, memory, Z_DEFAULT_STRATEGY) != Z_OK)
    return Fault{"zlib cannot compress"};
  std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (status != Z_STREAM_END) return Fault{"zlib cannot compress"};
  return out;
}

std::uint32_t Crc32(std::string_view bytes) {
  return static_cast<std::uint32_t>(
      crc32_z(crc32_z(0, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

}  // namespace zek

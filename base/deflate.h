#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"

namespace zek {

// How hard a stream is compressed: Quick for what is made anew for every file (a PDF's
// page, with a small window and hash, as zlib's default state of 256 KiB made and zeroed
// for every file would cost more than the compressing), Smallest for what is made once a
// run and kept (a font subset; its window no larger than it), Usual for the rest (a colour
// profile).
enum class Deflation { Quick, Usual, Smallest };

// The one deflate of the program: `bytes` compressed whole with zlib as a PDF's
// FlateDecode stream holds them. The same bytes and effort always give the same result.
// A failure (no memory) is the Fault "zlib cannot compress", for the caller to say what.
[[nodiscard]] Result<std::string> Deflated(std::string_view bytes, Deflation effort);

// zlib's CRC-32 of `bytes`: a quick digest of a large stream (hundreds of bytes a
// microsecond), for a file's identifier.
std::uint32_t Crc32(std::string_view bytes);

}  // namespace zek

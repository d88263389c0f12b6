#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zek {

// What a PNG file holds and how it is compressed.
struct PngFormat {
  int width = 0, height = 0;  // at least 1 each
  // 8-bit red, green, blue and alpha, not premultiplied; or indices into `palette` of
  // four bits, two pixels a byte, the left one in the high half.
  enum class Pixels { Rgba8, Palette4 } pixels = Pixels::Rgba8;
  std::vector<std::array<std::uint8_t, 3>> palette;  // at most 16 colours, for Palette4
  double dotsPerInch = 0;                            // written as the picture's resolution when > 0
  std::string title;  // written as the picture's Title (a tEXt chunk, Latin-1) when not empty
  // Up (each row less the one above) with run-length deflate suits the wide flat areas of
  // drawings; None with the fastest deflate suits small pictures of few colours.
  enum class Compression { UpRunLength, NoneFastest } compression = Compression::UpRunLength;
};

// The bytes of one row of the picture (without its filter byte).
std::size_t PngRowBytes(const PngFormat& format);

// How the work is shared out. The file's bytes depend on the picture and the band size
// alone, never on the number of threads.
struct PngEncoding {
  int threads = 0;  // at most; 0 for as many as there are cores
  // Of rows a band holds at most, at least one row. Below the size that the C library
  // maps on its own, so that each thread's buffers come from its own heap: faults in
  // fresh pages that lie together hold each other up, and cost more than the work of a
  // small picture.
  std::size_t bandBytes = 64 << 10;
};

// Rows per band for the format and encoding.
int PngBandRows(const PngFormat& format, const PngEncoding& encoding);

// Fills `rows` rows of the picture from row `top` into `out`, each `stride` bytes after
// the one before, in the format's layout. A band after the first is asked for the row
// above it too, which its filter needs. It may throw; the encoding then stops and
// EncodePng throws the same exception.
using PngBandFiller = std::function<void(int top, int rows, std::uint8_t* out, std::size_t stride)>;
// Makes the filler of one of the encoding's threads, on that thread; its calls ask for
// at most `maxRows` rows.
using PngBandFillers = std::function<PngBandFiller(int maxRows)>;
// Takes the file's bytes in order, always on the thread that called EncodePng, and says
// whether to go on: false (a full disk, which the sink keeps to tell) stops the encoding.
using PngByteSink = std::function<bool(std::string_view bytes)>;

// Encodes the picture that the fillers draw as a PNG file and hands it to `sink`. The
// picture is cut into stripes of rows, each drawn band by band, filtered and deflated on
// one of up to `encoding.threads` threads; the stripes' deflate streams are joined into
// one (each ends on a full flush, its checksum combined with the others'). Each thread
// holds one band and a few stripes wait compressed, whatever the picture's size. Holds
// no state between calls, so any number of threads may encode at once. False when the
// sink stopped it.
[[nodiscard]] bool EncodePng(const PngFormat& format, const PngBandFillers& fillers, const PngByteSink& sink,
                             const PngEncoding& encoding = {});

// The PNG file `png` with its resolution (the pHYs chunk) set to `dotsPerInch`, in place of
// the one it has or after its header; bytes that are no PNG file are given back as they are.
std::string WithDotsPerInch(std::string_view png, double dotsPerInch);

}  // namespace zek

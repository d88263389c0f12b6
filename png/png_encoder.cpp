#include "png/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <thread>

namespace zek {

namespace {

void PutUint32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// A chunk of the file: its length, type, data and the CRC of type and data.
std::string Chunk(const char* type, std::string_view data) {
  std::string chunk;
  chunk.reserve(data.size() + 12);
  PutUint32(chunk, static_cast<std::uint32_t>(data.size()));
  chunk.append(type, 4);
  chunk.append(data);
  const auto* typed = reinterpret_cast<const Bytef*>(chunk.data() + 4);
  PutUint32(chunk, static_cast<std::uint32_t>(crc32(0, typed, static_cast<uInt>(data.size() + 4))));
  return chunk;
}

std::string ResolutionChunk(double dotsPerInch) {
  std::string resolution;
  const auto perMetre = static_cast<std::uint32_t>(dotsPerInch / 0.0254 + 0.5);
  PutUint32(resolution, perMetre);
  PutUint32(resolution, perMetre);
  resolution += '\1';  // the unit is the metre
  return Chunk("pHYs", resolution);
}

struct Compression {
  int level, strategy;
};

Compression CompressionOf(const PngFormat& format) {
  if (format.compression == PngFormat::Compression::NoneFastest) return {1, Z_DEFAULT_STRATEGY};
  return {Z_DEFAULT_COMPRESSION, Z_RLE};
}

// The signature and the chunks before the picture's data.
std::string Head(const PngFormat& format) {
  const bool palette = format.pixels == PngFormat::Pixels::Palette4;
  std::string head = "\x89PNG\r\n\x1a\n";
  std::string header;
  PutUint32(header, static_cast<std::uint32_t>(format.width));
  PutUint32(header, static_cast<std::uint32_t>(format.height));
  header += static_cast<char>(palette ? 4 : 8);  // bits a sample
  header += static_cast<char>(palette ? 3 : 6);  // palette, or RGBA
  header.append(3, '\0');                        // deflate, adaptive filters, no interlace
  head += Chunk("IHDR", header);
  if (format.dotsPerInch > 0) head += ResolutionChunk(format.dotsPerInch);
  if (!format.title.empty()) head += Chunk("tEXt", std::string("Title") + '\0' + format.title);
  if (palette) {
    std::string colours;
    for (const auto& rgb : format.palette) colours.append(reinterpret_cast<const char*>(rgb.data()), 3);
    head += Chunk("PLTE", colours);
  }
  return head;
}

// The zlib stream's two header bytes, for the level that the deflater reports.
std::string ZlibHeader(const Compression& compression) {
  int levelFlags = 2;
  if (compression.strategy >= Z_HUFFMAN_ONLY || (compression.level >= 0 && compression.level < 2))
    levelFlags = 0;
  else if (compression.level >= 0 && compression.level < 6)
    levelFlags = 1;
  else if (compression.level > 6)
    levelFlags = 3;
  unsigned header = (0x78u << 8) | (static_cast<unsigned>(levelFlags) << 6);
  header += 31 - header % 31;
  return {static_cast<char>(header >> 8), static_cast<char>(header & 0xFF)};
}

// A stripe's part of the file: its IDAT chunk, and the checksum and length of the data it
// compresses.
struct EncodedStripe {
  std::string chunk;
  uLong adler = 0;
  std::size_t length = 0;
};

// One thread's deflater, reset for every stripe.
class StripeDeflater {
 public:
  explicit StripeDeflater(const Compression& compression) {
    // A raw stream: the stripes' streams are joined under one zlib header and checksum.
    if (deflateInit2(&stream_, compression.level, Z_DEFLATED, -MAX_WBITS, 8, compression.strategy) != Z_OK)
      throw std::bad_alloc();
  }
  ~StripeDeflater() { deflateEnd(&stream_); }
  StripeDeflater(const StripeDeflater&) = delete;
  StripeDeflater& operator=(const StripeDeflater&) = delete;

  void Reset() { deflateReset(&stream_); }
  // Appends the deflated `data` to `out`; the stripe's last data ends it with a full
  // flush (on a byte boundary, with nothing carried over) or, for the picture's last
  // stripe, with the stream's end.
  void Deflate(const std::uint8_t* data, std::size_t length, int flush, std::string& out) {
    stream_.next_in = const_cast<Bytef*>(data);
    stream_.avail_in = static_cast<uInt>(length);
    Bytef piece[1 << 14];
    int status = Z_OK;
    do {
      stream_.next_out = piece;
      stream_.avail_out = sizeof piece;
      status = deflate(&stream_, flush);
      if (status == Z_STREAM_ERROR) throw std::bad_alloc();
      out.append(reinterpret_cast<const char*>(piece), sizeof piece - stream_.avail_out);
    } while (stream_.avail_out == 0 || stream_.avail_in > 0 || (flush == Z_FINISH && status != Z_STREAM_END));
  }

 private:
  z_stream stream_{};
};

// Subtracts from each of rows 1 to `count` the one before it, from the last row up, so
// that the row above is still whole when a row is filtered; rows are `stride` apart, each
// after its filter byte.
void FilterUp(std::uint8_t* rows, int count, std::size_t stride) {
  for (int r = count; r >= 1; --r) {
    std::uint8_t* row = rows + static_cast<std::size_t>(r) * stride;
    const std::uint8_t* above = row - stride;
    for (std::size_t i = 1; i < stride; ++i) row[i] = static_cast<std::uint8_t>(row[i] - above[i]);
    row[0] = 2;
  }
}

// The stripes shared out among the threads and handed back in order. A thread takes the
// next stripe only while it is within `window` stripes of the one the sink wants next, so
// that few stripes wait at once, and none before the queue is opened: once every thread
// has started, so that where the threads cannot all start (a limit on memory or
// processes) nothing has been drawn when the encoding stops, and no drawing runs short of
// memory beside a failure (cairo 1.16 does not survive every failed allocation).
class StripeQueue {
 public:
  StripeQueue(int stripes, int window) : stripes_(stripes), window_(window) {}

  // The next stripe to encode, or -1 when there is none or the encoding stopped.
  int Take() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock,
                  [this] { return stopped_ || (opened_ && (next_ >= stripes_ || next_ < wanted_ + window_)); });
    if (stopped_ || next_ >= stripes_) return -1;
    return next_++;
  }
  void Open() {
    std::lock_guard lock(mutex_);
    opened_ = true;
    changed_.notify_all();
  }
  void Done(int stripe, EncodedStripe encoded) {
    std::lock_guard lock(mutex_);
    done_.emplace(stripe, std::move(encoded));
    changed_.notify_all();
  }
  void Fail(std::exception_ptr error) {
    std::lock_guard lock(mutex_);
    if (!error_) error_ = std::move(error);
    stopped_ = true;
    changed_.notify_all();
  }
  void Stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
  }
  // Stripe `stripe` once it is encoded; throws what stopped a thread.
  EncodedStripe Wait(int stripe) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return error_ || done_.count(stripe) > 0; });
    if (error_) std::rethrow_exception(error_);
    EncodedStripe encoded = std::move(done_.at(stripe));
    done_.erase(stripe);
    wanted_ = stripe + 1;
    changed_.notify_all();
    return encoded;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  const int stripes_, window_;
  int next_ = 0, wanted_ = 0;
  bool opened_ = false, stopped_ = false;
  std::exception_ptr error_;
  std::map<int, EncodedStripe> done_;
};

// The threads of one encoding, stopped and joined however the encoding ends.
class Workers {
 public:
  explicit Workers(StripeQueue& queue) : queue_(queue) {}
  ~Workers() {
    queue_.Stop();
    for (std::thread& thread : threads_) thread.join();
  }
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;
  template <typename Work>
  void Start(int count, const Work& work) {
    for (int i = 0; i < count; ++i) threads_.emplace_back(work);
  }

 private:
  StripeQueue& queue_;
  std::vector<std::thread> threads_;
};

}  // namespace

std::size_t PngRowBytes(const PngFormat& format) {
  const auto width = static_cast<std::size_t>(format.width);
  return format.pixels == PngFormat::Pixels::Palette4 ? (width + 1) / 2 : width * 4;
}

int PngBandRows(const PngFormat& format, const PngEncoding& encoding) {
  const std::size_t rows = encoding.bandBytes / std::max<std::size_t>(PngRowBytes(format), 1);
  return static_cast<int>(std::clamp<std::size_t>(rows, 1, static_cast<std::size_t>(std::max(format.height, 1))));
}

bool EncodePng(const PngFormat& format, const PngBandFillers& fillers, const PngByteSink& sink,
               const PngEncoding& encoding) {
  const Compression compression = CompressionOf(format);
  const bool up = format.compression == PngFormat::Compression::UpRunLength;
  const std::size_t rowBytes = PngRowBytes(format), stride = rowBytes + 1;
  const int bandRows = PngBandRows(format, encoding);
  // Each stripe is deflated as a stream of its own, and a stream's start and end cost
  // some bytes (a block's code tables), so the stripes are as long as sharing out the
  // work allows: about 64 of them, each a whole number of bands of 512 KiB to 16 MiB. They
  // depend on the picture alone.
  const std::size_t pictureBytes = stride * static_cast<std::size_t>(format.height);
  const std::size_t stripeBytes = std::clamp<std::size_t>(pictureBytes / 64, 512 << 10, 16 << 20);
  const int stripeBands = static_cast<int>(std::max<std::size_t>(1, stripeBytes / (stride * bandRows)));
  const int stripeRows = stripeBands * bandRows;
  const int stripes = (format.height + stripeRows - 1) / stripeRows;
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int threads = std::clamp(encoding.threads > 0 ? encoding.threads : cores, 1, std::max(stripes, 1));
  const std::string zlibHeader = ZlibHeader(compression);

  if (!sink(Head(format))) return false;
  // Where no thread can be started (the browser's core), the calling thread encodes every
  // stripe before the sink takes them, with the same bytes.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  constexpr bool kThreads = false;
#else
  constexpr bool kThreads = true;
#endif
  StripeQueue queue(stripes, kThreads ? 2 * threads : stripes);
  const auto work = [&] {
    try {
      // Row 0 holds the row above the band, which its filter needs: the one before the
      // stripe, asked of the filler with the stripe's first band, then the last of the
      // band before. The band's rows follow it.
      const PngBandFiller fill = fillers(bandRows + 1);
      StripeDeflater deflater(compression);
      std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(bandRows + 1)), last(rowBytes);
      for (int stripe = queue.Take(); stripe >= 0; stripe = queue.Take()) {
        const int stripeTop = stripe * stripeRows, stripeEnd = std::min(format.height, stripeTop + stripeRows);
        EncodedStripe encoded;
        encoded.adler = adler32(0, nullptr, 0);
        std::string data = stripe == 0 ? zlibHeader : std::string();
        deflater.Reset();
        for (int top = stripeTop; top < stripeEnd; top += bandRows) {
          const int count = std::min(bandRows, stripeEnd - top);
          const bool askAbove = up && top == stripeTop && top > 0;
          if (askAbove)
            fill(top - 1, count + 1, rows.data() + 1, stride);
          else
            fill(top, count, rows.data() + stride + 1, stride);
          std::uint8_t* first = rows.data() + stride;
          if (up) {
            std::copy_n(first + stride * static_cast<std::size_t>(count - 1) + 1, rowBytes, last.begin());
            // The picture's first row keeps filter None: with nothing above it, Up would
            // give the same bytes.
            if (top == 0) {
              first[0] = 0;
              FilterUp(first, count - 1, stride);
            } else {
              FilterUp(rows.data(), count, stride);
            }
          }
          const std::size_t length = stride * static_cast<std::size_t>(count);
          encoded.adler = adler32(encoded.adler, first, static_cast<uInt>(length));
          encoded.length += length;
          const bool stripeDone = top + count == stripeEnd;
          deflater.Deflate(first, length,
                           !stripeDone ? Z_NO_FLUSH : stripe == stripes - 1 ? Z_FINISH : Z_FULL_FLUSH, data);
          if (up) std::copy(last.begin(), last.end(), rows.begin() + 1);
        }
        encoded.chunk = Chunk("IDAT", data);
        queue.Done(stripe, std::move(encoded));
      }
    } catch (...) {
      queue.Fail(std::current_exception());
    }
  };
  uLong adler = adler32(0, nullptr, 0);
  {
    Workers workers(queue);
    if (kThreads) workers.Start(threads, work);
    queue.Open();
    if (!kThreads) work();
    for (int stripe = 0; stripe < stripes; ++stripe) {
      const EncodedStripe encoded = queue.Wait(stripe);
      // Leaving stops the threads (Workers).
      if (!sink(encoded.chunk)) return false;
      adler = adler32_combine(adler, encoded.adler, static_cast<z_off_t>(encoded.length));
    }
  }
  std::string checksum;
  PutUint32(checksum, static_cast<std::uint32_t>(adler));
  return sink(Chunk("IDAT", checksum) + Chunk("IEND", {}));
}

std::string WithDotsPerInch(std::string_view png, double dotsPerInch) {
  constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
  // The header is the first chunk; a pHYs chunk comes before the picture's data.
  constexpr size_t kAfterHeader = 8 + 12 + 13;
  if (png.size() < kAfterHeader || png.substr(0, 8) != kSignature || png.substr(12, 4) != "IHDR") return std::string(png);
  const auto lengthAt = [&png](size_t at) {
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length = length << 8 | static_cast<unsigned char>(png[at + i]);
    return static_cast<size_t>(length);
  };
  std::string out(png.substr(0, kAfterHeader));
  out += ResolutionChunk(dotsPerInch);
  size_t at = kAfterHeader;
  while (at + 12 <= png.size()) {
    const size_t length = lengthAt(at);
    if (length > png.size() - at - 12) break;
    const std::string_view type = png.substr(at + 4, 4);
    if (type != "pHYs") out += png.substr(at, length + 12);
    at += length + 12;
  }
  out += png.substr(at);
  return out;
}

}  // namespace zek

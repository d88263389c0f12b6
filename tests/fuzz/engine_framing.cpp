// The engine's request framing: the bytes that a connection may send, read by the same
// reader and admission as a connection (RequestReader: Beast's parser, a POST's bounded body alone, one sound
// Host, origin or absolute targets, the header limit), fed as a connection feeds it: every
// whole request the input holds, in order, until one is refused or ends the connection.
// The bytes arrive in one piece, then split in two at every point, then one at a time,
// and then a blank line.
// What must hold: the requests read, and whether a refusal ends them, are the same however
// the bytes arrive; a refusal's status is 400, 413, 414 or 431; each step that reads a
// request takes bytes (none is read for ever); no step takes more than it was given; and
// the bytes held while a request's end is awaited stay within the header limit. (A
// refusal may take nothing: the connection closes after it.)
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "serve/request_reader.h"
#include "tests/fuzz/fuzz_check.h"

namespace zek {
namespace {

constexpr size_t kHeaderLimit = 1024;

std::string Described(const HttpRequest& request, const AnswerWay& way) {
  std::string text = std::string(request.Method) + " " + std::string(request.Target) + " [" + request.Path + "] [" +
                     std::string(request.Query) + "] " + std::string(request.Version) + " " +
                     (way.Head ? "head " : "") + (way.KeepAlive ? "keep " : "close ") + (way.Http10 ? "1.0 " : "") +
                     "range=" + std::string(way.Range) + " if-range=" + std::string(way.IfRange) + "\n";
  for (const auto& [name, value] : request.Fields) text += " " + std::string(name) + ": " + std::string(value) + "\n";
  return text + " body=" + std::string(request.Body) + "\n";
}

// What the connection reads from `bytes` arriving in the pieces that end at `ends`, then a
// blank line: the parser may refuse a header that cannot be whole as soon as it sees it,
// or only once the header ends, so every input's last header is ended.
std::string Framed(std::string_view given, std::vector<size_t> ends) {
  const std::string bytes = std::string(given) + "\r\n\r\n";
  ends.push_back(bytes.size());
  RequestReader reader(kHeaderLimit, "192.0.2.1");
  std::string events, input;
  size_t arrived = 0, sinceRequest = 0;  // bytes taken since the last request's end
  for (const size_t end : ends) {
    input.append(bytes.substr(arrived, end - arrived));
    arrived = end;
    while (!input.empty()) {
      const RequestReader::Step step = reader.Read(input);
      ZEK_FUZZ_CHECK(step.Used <= input.size(), "a step took more than it was given");
      input.erase(0, step.Used);
      sinceRequest += step.Used;
      if (step.Kind == RequestReader::Outcome::NeedMore) {
        ZEK_FUZZ_CHECK(sinceRequest + input.size() <= kHeaderLimit + 1 || input.empty(),
                       "bytes held beyond the header limit without a refusal: " + std::to_string(sinceRequest));
        break;
      }
      if (step.Kind == RequestReader::Outcome::Refused) {
        ZEK_FUZZ_CHECK(step.Status == 400 || step.Status == 413 || step.Status == 414 || step.Status == 431,
                       std::to_string(step.Status));
        // A header both too long and malformed is refused as the one or the other by
        // where the parser stood when it stopped; either ends the connection.
        return events + "refused\n";
      }
      ZEK_FUZZ_CHECK(sinceRequest > 0, "a request that took no bytes, which the connection would read for ever");
      sinceRequest = 0;
      events += Described(reader.Request(), reader.Way());
      if (!reader.Way().KeepAlive) return events;
    }
  }
  return events;
}

}  // namespace
}  // namespace zek

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using namespace zek;
  const std::string_view bytes = fuzz::Bytes(data, size);
  const std::string whole = Framed(bytes, {size});
  for (size_t split = 1; split < size; ++split)
    ZEK_FUZZ_CHECK(Framed(bytes, {split, size}) == whole, "split at " + std::to_string(split) + ":\n" +
                                                              Framed(bytes, {split, size}) + "whole:\n" + whole);
  std::vector<size_t> single(size);
  for (size_t i = 0; i < size; ++i) single[i] = i + 1;
  ZEK_FUZZ_CHECK(Framed(bytes, single) == whole, "a byte at a time:\n" + Framed(bytes, single) + "whole:\n" + whole);
  return 0;
}

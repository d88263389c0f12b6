/*
 * Turns a route's response into the bytes for one connection. The status and the slice of the body
 * are settled first, since the head is written from them; whether the body goes along is decided
 * last. The body is shared with the response and not copied.
 */
#include "serve/answer_head.h"

#include <algorithm>
#include <optional>

#include "serve/http_rules.h"

namespace zek {

AnswerBytes MakeAnswer(const HttpResponse& response, const AnswerWay& way, std::string_view commonFields) {
  AnswerBytes answer;
  int status = response.Status;
  const std::string* body = response.Body.get();
  size_t first = 0;
  size_t length = body ? body->size() : 0;
  std::string contentRange;
  if (response.Ranges && status == 200 && body && !way.Range.empty()) {
    const auto etag = std::find_if(response.Fields.begin(), response.Fields.end(),
                                   [](const auto& field) { return field.first == "ETag"; });
    // If-Range must equal the ETag exactly; otherwise, or without an ETag, the whole body goes out
    // with 200.
    const bool current = way.IfRange.empty() || (etag != response.Fields.end() && way.IfRange == etag->second);
    if (const std::optional<ByteRange> range = current ? RangeOf(way.Range, body->size()) : std::nullopt) {
      if (range->Unsatisfiable) {
        status = 416;
        contentRange = "bytes */" + std::to_string(body->size());
        length = 0;
      } else {
        status = 206;
        first = range->First;
        length = range->Length;
        // The last position is inclusive: First 100 and Length 50 of a 1000-byte body give "bytes
        // 100-149/1000".
        contentRange = "bytes " + std::to_string(first) + "-" + std::to_string(first + length - 1) + "/" +
                       std::to_string(body->size());
      }
    }
  }
  const bool close = response.Close || !way.KeepAlive;

  std::string& head = answer.Head;
  head.reserve(512);
  head += "HTTP/1.1 ";
  head += std::to_string(status);
  head += ' ';
  head += ReasonPhrase(status);
  head += "\r\n";
  head += commonFields;
  for (const auto& [name, value] : response.Fields) {
    head += name;
    head += ": ";
    head += value;
    head += "\r\n";
  }
  if (response.Ranges) head += "Accept-Ranges: bytes\r\n";
  if (!contentRange.empty()) head += "Content-Range: " + contentRange + "\r\n";
  if (status != 304) {
    if (!response.ContentType.empty() && status != 416) head += "Content-Type: " + response.ContentType + "\r\n";
    head += "Content-Length: ";
    head += std::to_string(length);
    head += "\r\n";
  }
  // HTTP/1.1 connections stay open unless told otherwise, while an HTTP/1.0 client has to be told
  // that its connection is kept.
  if (close) head += "Connection: close\r\n";
  else if (way.Http10) head += "Connection: keep-alive\r\n";
  head += "\r\n";
  // The head is complete by now, so a HEAD request still learns the Content-Length of the body it
  // does not get.
  if (!way.Head && status != 304 && length > 0) {
    answer.Body = response.Body;
    answer.Offset = first;
    answer.Length = length;
  }
  answer.Status = status;
  answer.Told = status == 304 ? 0 : length;
  answer.Close = close;
  return answer;
}

}  // namespace zek

#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "serve/http_message.h"

namespace zek {

// How a request asks for its answer: the part of the file it wants (Range, If-Range: for
// a GET alone), the head alone (HEAD), and what becomes of the connection after it.
struct AnswerWay {
  std::string_view Range;
  std::string_view IfRange;
  bool Head = false;
  bool KeepAlive = true;
  bool Http10 = false;
};

// An answer as it goes on the connection: its head, then `Length` bytes of the body from
// `Offset` (none for HEAD, 304 and 416).
struct AnswerBytes {
  std::string Head;
  std::shared_ptr<const std::string> Body;
  size_t Offset = 0;
  size_t Length = 0;
  int Status = 200;
  size_t Told = 0;     // the length that the head tells (and the access log), 0 for 304
  bool Close = false;  // the connection closes after it
};

// The bytes of the route's response as the request asks for it: a range of a file that
// takes ranges (206, or 416 when the file has none of its bytes), the status line,
// `commonFields` (the server's own, "Name: value\r\n"...), the route's fields, the type,
// the length and the connection's field.
AnswerBytes MakeAnswer(const HttpResponse& response, const AnswerWay& way, std::string_view commonFields);

}  // namespace zek

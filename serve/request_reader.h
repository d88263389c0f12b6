#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "serve/answer_head.h"
#include "serve/http_message.h"

namespace zek {

// The reading of requests from a connection's bytes, without a socket: HTTP/1.1's framing
// (Boost.Beast's parser) and the checks that come before any route: a body only on a POST,
// of a Content-Length within BodyLimit (any other body's bytes could be taken for a
// request), one Host field that is well formed, a target in origin or absolute form, a
// header within the limit. A request refused here ends its connection, as nothing after it
// can be told apart from another request.
class RequestReader {
 public:
  // The longest body that a POST may have: a small form's.
  static constexpr size_t BodyLimit = 4096;

  // `peer` is the client's address, which the requests carry for the routes.
  RequestReader(size_t headerLimit, std::string_view peer);
  ~RequestReader();
  RequestReader(const RequestReader&) = delete;
  RequestReader& operator=(const RequestReader&) = delete;

  enum class Outcome {
    NeedMore,  // no whole request yet
    Request,   // a request, in Request() and Way()
    Refused,   // a request that cannot be answered: Status, then the connection closes
  };
  struct Step {
    Outcome Kind = Outcome::NeedMore;
    size_t Used = 0;  // bytes taken from the front of the input, which the caller drops
    int Status = 0;   // Refused: 400, 413, 414 or 431
  };
  // Reads on in `input`, the connection's bytes that the steps before have not taken.
  Step Read(std::string_view input);

  // After Outcome::Request, until the next Read: the request for the routes (its views
  // point into this reader) and how it asks for its answer.
  const HttpRequest& Request() const { return request_; }
  const AnswerWay& Way() const { return way_; }
  // After either: the words of the request line as sent, for the log; "-" and none when
  // its header could not be read.
  std::string_view Method() const { return method_; }
  std::string_view Target() const { return target_; }
  std::string_view Version() const { return version_; }

 private:
  struct Parser;
  Step Admit(Step step, std::string_view rest);
  Step ReadBody(Step step, std::string_view input);
  Step Refuse(Step step, int status);
  int TooLongStatus(std::string_view input) const;
  void Forget();

  size_t headerLimit_;
  std::unique_ptr<Parser> parser_;
  size_t parsed_ = 0;  // bytes of the request that the parser has taken
  // A POST's body as it comes in, and the bytes of it still to come.
  std::string body_;
  size_t bodyLeft_ = 0;
  HttpRequest request_;
  AnswerWay way_;
  std::string_view method_ = "-";
  std::string_view target_;
  std::string_view version_;
};

}  // namespace zek

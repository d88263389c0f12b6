#include "serve/request_reader.h"

#include <boost/beast/http.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory_resource>
#include <optional>
#include <tuple>

#include "base/ignoring_case.h"
#include "serve/http_rules.h"

namespace zek {

namespace http = boost::beast::http;

namespace {

std::string_view VersionText(unsigned version) { return version == 10 ? "HTTP/1.0" : "HTTP/1.1"; }

std::string_view ViewOf(boost::beast::string_view text) { return {text.data(), text.size()}; }

}  // namespace

// The parser of the request being read, its fields kept in memory of the connection's
// own that each request uses again.
struct RequestReader::Parser {
  using Fields = std::pmr::polymorphic_allocator<char>;
  std::array<std::byte, 2048> First;
  std::pmr::monotonic_buffer_resource Memory{First.data(), First.size()};
  std::optional<http::request_parser<http::empty_body, Fields>> Reading;

  void Start() {
    Reading.reset();
    Memory.release();
    Reading.emplace(std::piecewise_construct, std::make_tuple(), std::make_tuple(Fields(&Memory)));
  }
};

RequestReader::RequestReader(size_t headerLimit, std::string_view peer)
    : headerLimit_(headerLimit), parser_(std::make_unique<Parser>()) {
  request_.Peer = peer;
  request_.Fields.reserve(16);
}

RequestReader::~RequestReader() = default;

void RequestReader::Forget() {
  method_ = "-";
  target_ = {};
  version_ = {};
}

RequestReader::Step RequestReader::Read(std::string_view input) {
  if (bodyLeft_ > 0) return ReadBody(Step{}, input);
  auto& parser = parser_->Reading;
  if (!parser || parser->is_header_done()) {  // none, or the last request's, answered
    Forget();
    parser_->Start();
    parser->header_limit(static_cast<std::uint32_t>(headerLimit_));
    parser->eager(false);
    parsed_ = 0;
  }
  Step step;
  while (!input.empty()) {
    boost::system::error_code error;
    const size_t used = parser->put(boost::asio::const_buffer(input.data(), input.size()), error);
    if (error && error != http::error::need_more)
      return Refuse(step, error == http::error::header_limit ? TooLongStatus(input) : 400);
    input.remove_prefix(used);
    step.Used += used;
    parsed_ += used;
    if (!error && !parser->is_header_done()) continue;
    if (parsed_ + (error ? input.size() : 0) > headerLimit_) return Refuse(step, TooLongStatus(input));
    if (error) {
      // The parser waits for more of a request line that the blank line has already
      // ended (one without its version, say): no more can make it whole.
      if (input.find("\r\n\r\n") != std::string_view::npos) return Refuse(step, 400);
      return step;
    }
    return Admit(step, input);
  }
  return step;
}

// Takes what `input` holds of the body still to come; the request is whole with its last byte.
RequestReader::Step RequestReader::ReadBody(Step step, std::string_view input) {
  const size_t taken = std::min(input.size(), bodyLeft_);
  body_.append(input.substr(0, taken));
  bodyLeft_ -= taken;
  step.Used += taken;
  if (bodyLeft_ > 0) {
    step.Kind = Outcome::NeedMore;
    return step;
  }
  request_.Body = body_;
  step.Kind = Outcome::Request;
  return step;
}

// A header beyond the limit: 414 when its request line alone is, else 431. The parser
// takes the request line as soon as it is whole.
int RequestReader::TooLongStatus(std::string_view input) const {
  const auto& parser = parser_->Reading;
  if (parser && parser->got_some() && parsed_ > 0) return 431;
  const std::string_view seen = input.substr(0, headerLimit_);
  return seen.find('\n') == std::string_view::npos ? 414 : 431;
}

RequestReader::Step RequestReader::Refuse(Step step, int status) {
  auto& parser = parser_->Reading;
  Forget();
  if (parser && parser->is_header_done()) {
    const auto& message = parser->get();
    method_ = ViewOf(message.method_string());
    target_ = ViewOf(message.target());
    version_ = VersionText(message.version());
  } else {
    parser.reset();
  }
  step.Kind = Outcome::Refused;
  step.Status = status;
  return step;
}

RequestReader::Step RequestReader::Admit(Step step, std::string_view rest) {
  const auto& parser = *parser_->Reading;
  const auto& message = parser.get();
  // A coding that does not end in chunked leaves the body's end unknown. Only a POST's body
  // is read, and only of a Content-Length within the limit (not chunked), so that nothing
  // of a body is ever taken for a request; a POST without a length has none.
  if (message.count(http::field::transfer_encoding) > 0 && !parser.chunked()) return Refuse(step, 400);
  const bool post = message.method() == http::verb::post;
  const size_t length = parser.content_length() ? static_cast<size_t>(*parser.content_length()) : 0;
  if (length > (post ? BodyLimit : 0) || parser.chunked()) return Refuse(step, 413);
  if (message.count(http::field::host) > 1) return Refuse(step, 400);
  if (!HostFieldWellFormed(ViewOf(message[http::field::host]))) return Refuse(step, 400);
  std::string_view target = ViewOf(message.target());
  // A target in absolute form names the host itself, in place of the Host field.
  std::optional<std::string_view> authority;
  if (!target.empty() && target.front() != '/') {
    const std::optional<AbsoluteTarget> absolute = AbsoluteFormOf(target);
    if (!absolute || !HostFieldWellFormed(absolute->Authority)) return Refuse(step, 400);
    authority = absolute->Authority;
    target = absolute->OriginForm;
  }
  if (target.empty() || target.front() != '/') return Refuse(step, 400);

  method_ = ViewOf(message.method_string());
  target_ = ViewOf(message.target());
  version_ = VersionText(message.version());

  HttpRequest& request = request_;
  request.Method = method_;
  request.Target = target;
  const size_t question = target.find('?');
  request.Path = UrlDecoded(target.substr(0, question), false);
  request.Query = question == std::string_view::npos ? std::string_view() : target.substr(question + 1);
  request.Version = version_;
  request.Fields.clear();
  for (const auto& field : message) request.Fields.emplace_back(ViewOf(field.name_string()), ViewOf(field.value()));
  if (authority)
    for (auto& [name, value] : request.Fields)
      if (EqualIgnoringCase(name, "Host")) value = *authority;

  way_ = AnswerWay{};
  way_.Head = message.method() == http::verb::head;
  way_.KeepAlive = message.keep_alive();
  way_.Http10 = message.version() == 10;
  if (!way_.Head) {
    way_.Range = ViewOf(message[http::field::range]);
    way_.IfRange = ViewOf(message[http::field::if_range]);
  }
  request.Body = {};
  if (length > 0) {
    body_.clear();
    bodyLeft_ = length;
    return ReadBody(step, rest);
  }
  step.Kind = Outcome::Request;
  return step;
}

}  // namespace zek

// The web query and the routes: a request's target and header fields, read by the
// engine's reader (the first byte chooses the method, the first line is the target, each
// line after it a field), answered by the routes as the server answers it — rendered,
// when the route draws a file — and its head made as the engine makes it. What must hold:
// the status is one the server gives, with its reason; the head is a status line and
// "Name: value" lines with nothing in a value that could end it early (no CR, LF or NUL),
// ended by an empty line; the length that the head tells is the body's part that goes;
// a HEAD answer sends no body; a range answer's Content-Range is the part sent. The
// resolution is held low (MaxDpi kMaxDpi) and the kit's archive is not drawn, so that each
// input takes milliseconds.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "serve/answer_head.h"
#include "serve/http_rules.h"
#include "serve/metrics.h"
#include "serve/request_reader.h"
#include "serve/routes.h"
#include "serve/server_settings.h"
#include "tests/fuzz/fuzz_check.h"

namespace zek {
namespace {

constexpr int kMaxDpi = 40;

bool IsToken(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos))
      return false;
  return true;
}

void CheckAnswer(const AnswerBytes& answer, const AnswerWay& way, size_t bodySize) {
  const std::string& head = answer.Head;
  ZEK_FUZZ_CHECK(answer.Status >= 200 && answer.Status <= 599 && ReasonPhrase(answer.Status) != "",
                 std::to_string(answer.Status));
  const std::string statusLine =
      "HTTP/1.1 " + std::to_string(answer.Status) + " " + std::string(ReasonPhrase(answer.Status)) + "\r\n";
  ZEK_FUZZ_CHECK(head.starts_with(statusLine) && head.ends_with("\r\n\r\n"), head);
  long told = -1;
  std::string contentRange;
  for (size_t at = statusLine.size(); at < head.size() - 2;) {
    const size_t end = head.find("\r\n", at);
    const std::string_view line = std::string_view(head).substr(at, end - at);
    const size_t colon = line.find(": ");
    ZEK_FUZZ_CHECK(colon != std::string_view::npos && IsToken(line.substr(0, colon)), std::string(line));
    const std::string_view value = line.substr(colon + 2);
    ZEK_FUZZ_CHECK(value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos, std::string(line));
    if (line.substr(0, colon) == "Content-Length") told = std::stol(std::string(value));
    if (line.substr(0, colon) == "Content-Range") contentRange = value;
    at = end + 2;
  }
  ZEK_FUZZ_CHECK(answer.Status == 304 ? told == -1 : told == long(answer.Told), head);
  ZEK_FUZZ_CHECK(answer.Offset + answer.Length <= bodySize, "the part sent lies outside the body");
  ZEK_FUZZ_CHECK(!way.Head || answer.Length == 0, "a HEAD answer with a body");
  if (!way.Head && answer.Status != 304) ZEK_FUZZ_CHECK(answer.Length == answer.Told, head);
  if (answer.Status == 206)
    ZEK_FUZZ_CHECK(contentRange == "bytes " + std::to_string(answer.Offset) + "-" +
                                       std::to_string(answer.Offset + answer.Told - 1) + "/" + std::to_string(bodySize),
                   contentRange);
  ZEK_FUZZ_CHECK(answer.Close == !way.KeepAlive || answer.Close, head);
  ZEK_FUZZ_CHECK(!answer.Close || head.find("\r\nConnection: close\r\n") != std::string::npos, head);
}

LogoRoutes& Routes() {
  static ServerSettings settings = [] {
    ServerSettings s;
    s.MaxDpi = kMaxDpi;
    s.SourceDateEpoch = 1700000000;
    return s;
  }();
  static Metrics metrics;
  static LogoRoutes routes(settings, metrics);
  return routes;
}

// The answer to the request in `bytes`, when the reader takes it as one.
std::optional<RouteAnswer> Answered(RequestReader& reader, std::string_view bytes) {
  const RequestReader::Step step = reader.Read(bytes);
  if (step.Kind != RequestReader::Outcome::Request) return std::nullopt;
  return Routes().Answer(reader.Request());
}

}  // namespace
}  // namespace zek

// The site's icons are drawn once, with the kit, the first time one is asked for: drawn
// here, that one-off work is not taken for an input that hangs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace zek;
  RequestReader reader(8192, "127.0.0.1");
  std::optional<RouteAnswer> answer = Answered(reader, "GET /favicon.ico HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n\r\n");
  if (answer && answer->Render) answer->Render();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using namespace zek;
  if (size == 0) return 0;
  static const char* const methods[] = {"GET", "HEAD", "POST", "OPTIONS", "PUT", "get"};
  std::string request = std::string(methods[(data[0] & 0x7f) % 6]) + " ";
  const std::string_view rest = fuzz::Bytes(data + 1, size - 1);
  const size_t targetEnd = std::min(rest.find('\n'), rest.size());
  request.append(rest.substr(0, targetEnd)).append(" HTTP/1.1\r\n");
  // A Host field that names the server, unless the input gives its own.
  if (data[0] & 0x80) request += "Host: 127.0.0.1:8080\r\n";
  for (size_t at = targetEnd + 1; at < rest.size();) {
    const size_t end = std::min(rest.find('\n', at), rest.size());
    request.append(rest.substr(at, end - at)).append("\r\n");
    at = end + 1;
  }
  request += "\r\n";

  RequestReader reader(8192, "127.0.0.1");
  const std::optional<RouteAnswer> answer = Answered(reader, request);
  if (!answer) return 0;
  if (answer->Render && answer->Route == "/kit.zip") return 0;
  const HttpResponse response = answer->Render ? answer->Render() : answer->Response;
  const size_t bodySize = response.Body ? response.Body->size() : 0;
  CheckAnswer(MakeAnswer(response, reader.Way(), LogoRoutes::CommonFields()), reader.Way(), bodySize);
  return 0;
}

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>


namespace zek {

// One request as the routes see it, whatever engine read it. The views point into the
// engine's buffer and hold only while the route is called: a render that runs later
// copies what it needs.
struct HttpRequest {
  std::string_view Method;  // "GET"
  std::string_view Target;  // as sent: "/logo.svg?radius=4"
  std::string Path;         // its path with the %-escapes read: "/logo.svg"
  std::string_view Query;   // its query as sent, after the "?"
  std::string_view Version;  // "HTTP/1.1"
  std::string_view Peer;     // the client's address: "127.0.0.1"
  // The fields of the header, each name as the client spelt it.
  std::vector<std::pair<std::string_view, std::string_view>> Fields;
  // The body of a POST, of at most RequestReader::BodyLimit bytes; empty for the others.
  std::string_view Body;

  // The value of the field of that name (in any letter case), empty without one.
  std::string_view Field(std::string_view name) const;
  bool HasField(std::string_view name) const;
};

struct HttpResponse {
  int Status = 200;
  // The fields that the route adds; the engine adds the type, the length, the connection's
  // and the server's own fields.
  std::vector<std::pair<std::string, std::string>> Fields;
  std::string ContentType;
  std::shared_ptr<const std::string> Body;  // null: none
  // A GET of this response may ask for a range of its bytes (Range, If-Range).
  bool Ranges = false;
  // The connection is closed after this answer.
  bool Close = false;

  void SetText(int status, std::string text, std::string type);
  void AddField(std::string name, std::string value) { Fields.emplace_back(std::move(name), std::move(value)); }
};

// A route's answer: a response now, or a render to run on the render pool, which gives the
// response there. A render that cannot start within its wait is answered with `Response`.
struct RouteAnswer {
  HttpResponse Response;
  std::function<HttpResponse()> Render;
  std::string_view Route;  // the route's name for the metrics: "/logo.svg", or "other"
  // The same request (its target and Host, without Range, If-Range or If-None-Match) gets
  // the same response for the rest of this second, which the engine may send again.
  bool Reusable = false;
  // The render is heavy (an archive, a print file, a large picture): it takes its turn in
  // a lane of its own.
  bool Heavy = false;
  // The render is short (a vector file of the logo, some tens of microseconds): it costs
  // less drawn where the request is read than handed to the render pool and back.
  bool Short = false;
};

}  // namespace zek

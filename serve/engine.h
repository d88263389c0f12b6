#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "serve/metrics.h"
#include "serve/render_pool.h"
#include "serve/routes.h"

namespace zek {

// The HTTP/1.1 engine under the routes: Boost.Beast's parser on Asio, a few threads each
// with an event loop of its own that carries any number of connections (each connection
// stays on the loop that took it), the renders handed
// to the render pool and their answers handed back, the limits that keep one client from
// denying the others, and the access log.
struct EngineSettings {
  std::string Host = "127.0.0.1";
  int Port = 8080;
  int IoThreads = 1;
  size_t MaxConnections = 1024;  // beyond them, a new connection gets 503 and is closed
  // A request's header must come whole within HeaderDeadline of its first byte (of the
  // connection, for the first request); a kept-alive connection may rest IdleDeadline
  // between requests; an answer must go on being taken by the client, at least every
  // WriteDeadline. A request's body is never read: it is refused with its connection.
  std::chrono::milliseconds HeaderDeadline{10000};
  std::chrono::milliseconds IdleDeadline{60000};
  std::chrono::milliseconds WriteDeadline{10000};
  size_t HeaderLimit = 8192;  // the request line and header fields together
  // The proxies whose X-Forwarded-For names the client (ClientAddress): in the access log,
  // and for the client's share of the heavy files.
  std::vector<std::string> TrustedProxies;
};

class HttpEngine {
 public:
  HttpEngine(const EngineSettings& settings, LogoRoutes& routes, RenderPool& renders, Metrics& metrics);
  ~HttpEngine();

  // Opens the listening socket: the port it listens on (the one asked for, or the one
  // given for port 0), or -1.
  int Listen();

  // Serves on the calling thread and the other I/O threads until Stop() has been called
  // and every connection has been answered and closed.
  void Run();

  // From any thread: no new connections; those at rest are closed, the others after their
  // answers.
  void Stop();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace zek

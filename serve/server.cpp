#include "serve/server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <list>
#include <mutex>
#include <thread>

#include "logo/option_rules.h"
#include "serve/logo_files.h"
#include "serve/metrics.h"
#include "serve/page.h"
#include "serve/query.h"

namespace zek {

namespace {

constexpr int kTimeoutSeconds = 5;
constexpr auto kRenderWait = std::chrono::seconds(1);
constexpr auto kShutdownLimit = std::chrono::seconds(10);
constexpr size_t kCacheBytes = 64u << 20;

constexpr const char* kTextType = "text/plain; charset=utf-8";

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool IsAddress(const std::string& host) {
  unsigned char address[16];
  return inet_pton(AF_INET, host.c_str(), address) == 1 || inet_pton(AF_INET6, host.c_str(), address) == 1;
}

// The URL's form of the address: IPv6 in brackets.
std::string UrlHost(const std::string& host) { return host.find(':') == std::string::npos ? host : "[" + host + "]"; }

// Bytes that would break the access log's line or its quotes, written as \xHH.
std::string Printable(std::string_view text) {
  std::string out;
  for (const unsigned char c : text) {
    if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Seconds until the files change: those of SOURCE_DATE_EPOCH never do, the others at the
// next local midnight.
long SecondsOfTheDayLeft(bool fixedDate) {
  if (fixedDate) return 86400;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const long passed = local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
  return std::max(1L, 86400 - passed);
}

const char* ReasonOf(int status) {
  switch (status) {
    case 400: return "bad request";
    case 404: return "not found";
    case 405: return "only GET and HEAD are answered";
    case 413: return "a request has no body here";
    case 414: return "the request line is too long";
    case 421: return "this server does not answer for that host name";
    case 431: return "the request's headers are too long";
    case 503: return "busy: try again in a second";
    default: return "";
  }
}

// The status of a request that the HTTP library could not read, which it answers with
// 400. It takes the words of the request line first and then checks them: a well-formed
// line of a method it does not know is a method not allowed here, and a well-formed line
// of one it knows failed in the headers, the one limit of which is a line's length.
int ParseFailureStatus(const httplib::Request& req) {
  static const char* const known[] = {"GET",     "HEAD",    "POST",  "PUT",   "DELETE",
                                      "CONNECT", "OPTIONS", "TRACE", "PATCH", "PRI"};
  if (req.version != "HTTP/1.1" && req.version != "HTTP/1.0") return 400;
  if (req.method.empty() || req.method.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos) return 400;
  if (std::find(std::begin(known), std::end(known), req.method) == std::end(known)) return 405;
  return 431;
}

// Whether an If-None-Match header (a list of tags, weak ones with W/, or *) names the tag.
bool Matches(std::string_view header, std::string_view etag) {
  if (header.find_first_not_of(' ') != std::string_view::npos && header.substr(header.find_first_not_of(' ')) == "*")
    return true;
  for (size_t start = 0; start < header.size();) {
    const size_t end = std::min(header.find(',', start), header.size());
    std::string_view tag = header.substr(start, end - start);
    while (!tag.empty() && tag.front() == ' ') tag.remove_prefix(1);
    while (!tag.empty() && tag.back() == ' ') tag.remove_suffix(1);
    if (tag.starts_with("W/")) tag.remove_prefix(2);
    if (tag == etag) return true;
    start = end + 1;
  }
  return false;
}

void Refuse(httplib::Response& res, int status, const std::string& reason) {
  res.status = status;
  res.set_content(reason + "\n", kTextType);
}

// At most `slots` renders at once, the others waiting in the order they came, each for
// at most a given time: a plain semaphore lets a waiter be passed over again and again.
class RenderSlots {
 public:
  explicit RenderSlots(int slots) : free_(slots) {}

  bool Acquire(std::chrono::steady_clock::duration patience) {
    std::unique_lock lock(mutex_);
    const auto place = line_.insert(line_.end(), ++tickets_);
    const bool turn = changed_.wait_for(lock, patience, [&] { return free_ > 0 && line_.begin() == place; });
    line_.erase(place);
    if (turn) --free_;
    // The next in line may now be first, or a slot may be left for it.
    changed_.notify_all();
    return turn;
  }

  void Release() {
    {
      const std::lock_guard lock(mutex_);
      ++free_;
    }
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::list<std::uint64_t> line_;
  std::uint64_t tickets_ = 0;
  int free_;
};

class Service {
 public:
  explicit Service(const ServerSettings& settings)
      : settings_(settings), files_(settings.SourceDateEpoch, kCacheBytes), renders_(settings.Threads) {}

  void Install(httplib::Server& server) {
    server.set_default_headers({
        {"Content-Security-Policy",
         "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data: blob:; "
         "connect-src 'self'; form-action 'self'; frame-ancestors 'none'; base-uri 'none'"},
        {"X-Content-Type-Options", "nosniff"},
        {"Referrer-Policy", "no-referrer"},
    });
    server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
      return Screen(req, res) ? httplib::Server::HandlerResponse::Unhandled : httplib::Server::HandlerResponse::Handled;
    });
    server.Get("/", [this](const httplib::Request& req, httplib::Response& res) { Page(req, res, false); });
    server.Get(std::string(PageStatePath),
               [this](const httplib::Request& req, httplib::Response& res) { Page(req, res, true); });
    server.Get(std::string(PageStyleSheetPath), [](const httplib::Request&, httplib::Response& res) {
      Asset(res, PageStyleSheet(), "text/css; charset=utf-8");
    });
    server.Get(std::string(PageScriptPath), [](const httplib::Request&, httplib::Response& res) {
      Asset(res, PageScript(), "text/javascript; charset=utf-8");
    });
    server.Get("/healthz", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Cache-Control", "no-store");
      res.set_content("ok\n", kTextType);
    });
    server.Get("/metrics", [this](const httplib::Request&, httplib::Response& res) {
      res.set_header("Cache-Control", "no-store");
      res.set_content(metrics_.Text(), "text/plain; version=0.0.4; charset=utf-8");
    });
    for (const ServedFormatInfo& info : ServedFormats)
      server.Get(std::string(info.Path),
                 [this, &info](const httplib::Request& req, httplib::Response& res) { File(info, req, res); });
    server.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request& req, httplib::Response& res) {
          if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
          if (res.status == 400) res.status = ParseFailureStatus(req);
          if (res.status == 405) res.set_header("Allow", "GET, HEAD");
          const char* reason = ReasonOf(res.status);
          if (*reason) res.set_content(std::string(reason) + "\n", kTextType);
          return httplib::Server::HandlerResponse::Handled;
        }));
    server.set_logger([this](const httplib::Request& req, const httplib::Response& res) { Log(req, res); });
  }

 private:
  // Refuses what no route answers: a foreign Host, a method other than GET and HEAD, a
  // body. A refused request's body is not read, so its connection is closed after it.
  bool Screen(const httplib::Request& req, httplib::Response& res) const {
    const auto refuse = [&res](int status, const std::string& reason) {
      Refuse(res, status, reason);
      res.set_header("Connection", "close");
      return false;
    };
    if (!req.has_header("Host")) return refuse(400, "a request needs a Host header");
    if (!HostAllowed(req.get_header_value("Host"), settings_)) return refuse(421, ReasonOf(421));
    if (req.method != "GET" && req.method != "HEAD") {
      res.set_header("Allow", "GET, HEAD");
      return refuse(405, ReasonOf(405));
    }
    const std::string length = req.get_header_value("Content-Length");
    if (req.has_header("Transfer-Encoding") || (!length.empty() && length != "0")) return refuse(413, ReasonOf(413));
    return true;
  }

  // The query as the request line gives it, undecoded: split and decoded by the query's own
  // rules, as make's words are by make's.
  static std::string_view RawQuery(const httplib::Request& req) {
    const std::string_view target = req.target;
    const size_t mark = target.find('?');
    return mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1);
  }

  static void Asset(httplib::Response& res, std::string_view text, const char* type) {
    res.set_header("Cache-Control", "public, max-age=3600");
    res.set_content(std::string(text), type);
  }

  void Page(const httplib::Request& req, httplib::Response& res, bool json) const {
    const PageState state = ReadPageState(RawQuery(req), req.get_header_value("Accept-Language"), settings_.MaxDpi);
    // A refused value is the request's fault; the page that tells it is the answer.
    if (!json && state.Refused()) res.status = 400;
    res.set_header("Cache-Control", "no-cache");
    res.set_header("Vary", "Accept-Language");
    res.set_header("Content-Language", std::string(PageWords::Of(state.Language).Code()));
    if (json)
      res.set_content(PageStateJson(state), "application/json");
    else
      res.set_content(PageHtml(state), "text/html; charset=utf-8");
  }

  void File(const ServedFormatInfo& info, const httplib::Request& req, httplib::Response& res) {
    const Result<LogoQuery> query = ReadLogoQuery(RawQuery(req), settings_.MaxDpi);
    if (!query) return Refuse(res, 400, query.Message());
    const LimitedOptions limited = LimitRequest(query->Logo);
    const std::string etag = files_.ETagOf(info.Format, limited.Options, query->Dpi);
    res.set_header("ETag", etag);
    res.set_header("Cache-Control",
                   "public, max-age=" + std::to_string(SecondsOfTheDayLeft(settings_.SourceDateEpoch.has_value())));
    if (!limited.Notices.empty()) {
      std::string told;
      for (const std::string& notice : limited.Notices) told += (told.empty() ? "" : ", ") + notice;
      res.set_header("Zek-Limited", told);
    }
    if (Matches(req.get_header_value("If-None-Match"), etag)) {
      res.status = 304;
      return;
    }
    std::shared_ptr<const FinishedFile> file = files_.Find(info.Format, limited.Options, query->Dpi);
    if (!file) {
      if (!renders_.Acquire(kRenderWait)) {
        res.set_header("Retry-After", "1");
        return Refuse(res, 503, ReasonOf(503));
      }
      metrics_.CountRenderStart();
      const auto start = std::chrono::steady_clock::now();
      Result<std::shared_ptr<const FinishedFile>> made = files_.Make(info.Format, limited.Options, query->Dpi);
      renders_.Release();
      metrics_.CountRender(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      if (!made) return Refuse(res, 500, made.Message());
      file = *made;
    }
    res.set_header("Content-Disposition", std::string(query->Inline ? "inline" : "attachment") + "; filename=\"" +
                                              DownloadName(info.FileName, *query, info.Format == ServedFormat::Png || info.Format == ServedFormat::Zip) +
                                              "\"");
    // Copied into the answer: the HTTP library stops a body that is written piece by piece
    // as soon as the server is stopping, which would cut the answers in flight.
    res.set_content(file->Bytes, std::string(info.MediaType));
  }

  void Log(const httplib::Request& req, const httplib::Response& res) {
    std::string route = "other";
    if (req.path == "/" || req.path == PageStatePath || req.path == "/healthz" || req.path == "/metrics" || req.path == PageStyleSheetPath ||
        req.path == PageScriptPath)
      route = req.path;
    for (const ServedFormatInfo& info : ServedFormats)
      if (req.path == info.Path) route = req.path;
    metrics_.CountRequest(route, res.status);
    const std::string line =
        "zek-logo: " + (req.remote_addr.empty() ? "-" : req.remote_addr) + " \"" + Printable(req.method) + " " +
        Printable(req.target) + " " + Printable(req.version) + "\" " + std::to_string(res.status) + " " +
        (res.has_header("Content-Length") ? res.get_header_value("Content-Length") : std::string("0")) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
  }

  const ServerSettings& settings_;
  LogoFiles files_;
  Metrics metrics_;
  RenderSlots renders_;
};

// The HTTP library listens with a backlog of 5 connections, which drops the opening
// handshakes of a crowd of clients that connect at once and makes each wait for a
// retransmission a second later; Linux takes a longer backlog from a second listen().
class Server : public httplib::Server {
 public:
  void LengthenBacklog() { ::listen(svr_sock_, SOMAXCONN); }
};

}  // namespace

bool HostAllowed(std::string_view hostHeader, const ServerSettings& settings) {
  std::string host;
  if (!hostHeader.empty() && hostHeader.front() == '[') {
    const size_t end = hostHeader.find(']');
    if (end == std::string_view::npos) return false;
    host = hostHeader.substr(1, end - 1);
  } else {
    host = hostHeader.substr(0, hostHeader.find(':'));
  }
  host = Lower(host);
  if (!host.empty() && host.back() == '.') host.pop_back();
  if (host.empty()) return false;
  if (host == "localhost" || host == Lower(settings.Host)) return true;
  for (const std::string& name : settings.AllowedHosts)
    if (host == Lower(name)) return true;
  return (settings.Host == "0.0.0.0" || settings.Host == "::") && IsAddress(host);
}

int RunServer(const ServerSettings& settings) {
  // The signals are taken by a thread of their own, which every other thread leaves them to.
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGTERM);
  sigaddset(&stopping, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
  signal(SIGPIPE, SIG_IGN);

  Server server;
  Service service(settings);
  service.Install(server);
  server.set_tcp_nodelay(true);
  server.set_read_timeout(kTimeoutSeconds);
  server.set_write_timeout(kTimeoutSeconds);
  server.set_keep_alive_timeout(kTimeoutSeconds);
  server.set_keep_alive_max_count(100000);
  server.set_payload_max_length(0);
  // The library's own options would also let a second server take the same port, beside
  // this one, without a word; only a restart may take it again at once.
  server.set_socket_options([](int socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  });
  // Connections are served by a pool larger than the renders that may run at once, so that
  // many kept-alive clients are answered from the cache while some wait for a render.
  const size_t connections = static_cast<size_t>(std::max(128, 8 * settings.Threads));
  server.new_task_queue = [connections] { return new httplib::ThreadPool(connections); };

  int port = settings.Port;
  const bool bound =
      port == 0 ? (port = server.bind_to_any_port(settings.Host)) > 0 : server.bind_to_port(settings.Host, port);
  if (!bound) {
    std::fprintf(stderr, "zek-logo: cannot listen on %s:%d\n", UrlHost(settings.Host).c_str(), settings.Port);
    return 1;
  }
  server.LengthenBacklog();
  std::fprintf(stderr, "zek-logo: serving on http://%s:%d/\n", UrlHost(settings.Host).c_str(), port);

  std::mutex mutex;
  std::condition_variable changed;
  bool finished = false;
  std::atomic<bool> stopped = false;
  std::thread signals([&] {
    int signal = 0;
    sigwait(&stopping, &signal);
    {
      std::unique_lock lock(mutex);
      if (finished) return;
    }
    stopped = true;
    std::fprintf(stderr, "zek-logo: stopping on signal %d, finishing the requests in flight\n", signal);
    // stop() only takes effect once the server runs, which may be a moment after binding.
    while (!server.is_running()) {
      std::unique_lock lock(mutex);
      if (changed.wait_for(lock, std::chrono::milliseconds(1), [&] { return finished; })) return;
    }
    server.stop();
    std::unique_lock lock(mutex);
    if (!changed.wait_for(lock, kShutdownLimit, [&] { return finished; })) {
      std::fprintf(stderr, "zek-logo: requests still in flight after 10 s are cut off\n");
      std::_Exit(0);
    }
  });
  const bool served = server.listen_after_bind();
  {
    std::unique_lock lock(mutex);
    finished = true;
  }
  changed.notify_all();
  // Wakes the signal thread should no signal have come.
  pthread_kill(signals.native_handle(), SIGTERM);
  signals.join();
  return served || stopped ? 0 : 1;
}

}  // namespace zek

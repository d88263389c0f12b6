#include "serve/engine.h"

#include <boost/asio.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

#include "base/ignoring_case.h"
#include "serve/client_address.h"
#include "serve/http_rules.h"

namespace zek {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto kSweep = std::chrono::milliseconds(100);
// How long a closing connection waits for its client to close too, so that bytes the
// client sent after its last request do not make the system reset the connection before
// the client has read its answer.
constexpr auto kLinger = std::chrono::milliseconds(2000);
// Pipelined answers gathered into one write, up to about this many bytes.
constexpr size_t kOutputBatch = 256 * 1024;
constexpr size_t kReadSize = 8192;
// Connections refused beyond the maximum that wait for their client to read the 503; more
// are closed at once.
constexpr int kMaxLingeringRefusals = 256;

// Bytes that would break the access log's line or its quotes, written as \xHH.
void AppendPrintable(std::string& out, std::string_view text) {
  for (const unsigned char c : text) {
    if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
}

std::string_view VersionText(unsigned version) { return version == 10 ? "HTTP/1.0" : "HTTP/1.1"; }

class Connection;

// One I/O thread: its event loop, the connections it carries, its part of the access log.
struct Loop {
  Connection* First = nullptr;  // the connections, for the sweep of their deadlines
  std::string Log;
  bool LogPosted = false;
  bool Stopping = false;
  asio::io_context Context{1};
  std::optional<asio::steady_timer> Sweeper;
};

}  // namespace

struct HttpEngine::Impl {
  Impl(const EngineSettings& s, LogoRoutes& r, RenderPool& p, Metrics& m)
      : settings(s), routes(r), renders(p), metrics(m) {
    for (int i = 0; i < std::max(1, s.IoThreads); ++i) loops.push_back(std::make_unique<Loop>());
    acceptor.emplace(loops.front()->Context);
    retry.emplace(loops.front()->Context);
  }

  void Accept();
  void Sweep(Loop& loop);
  void ConnectionEnded();
  void Finish();
  void Flush(Loop& loop);
  void WriteLog(Loop& loop, std::string_view line);

  EngineSettings settings;
  LogoRoutes& routes;
  RenderPool& renders;
  Metrics& metrics;
  std::vector<std::unique_ptr<Loop>> loops;
  std::optional<tcp::acceptor> acceptor;
  std::optional<asio::steady_timer> retry;
  size_t next = 0;
  std::atomic<size_t> open{0};
  std::atomic<int> lingeringRefusals{0};
  std::atomic<bool> stopping{false};
  std::atomic<bool> finished{false};
};

namespace {

// What a request leaves for its answer once the parser has gone on: the words of its
// request line for the log, and how the answer is to be sent.
struct Asked {
  std::string Method;
  std::string Target;
  std::string Version;
  std::string Range;
  std::string IfRange;
  std::string_view Route = "other";
  std::string Client;  // for the log, when a trusted proxy names it; else the peer
  bool Head = false;
  bool KeepAlive = true;
  bool Http10 = false;
};

class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(HttpEngine::Impl& engine, Loop& loop, tcp::socket socket)
      : engine_(engine), loop_(loop), socket_(std::move(socket)), input_(engine.settings.HeaderLimit + kReadSize) {
    next_ = loop_.First;
    if (next_) next_->previous_ = this;
    loop_.First = this;
    boost::system::error_code error;
    const tcp::endpoint peer = socket_.remote_endpoint(error);
    peer_ = error ? "-" : peer.address().to_string();
    socket_.set_option(tcp::no_delay(true), error);
    SetDeadline(Deadline::Header, engine_.settings.HeaderDeadline);
  }

  ~Connection() {
    if (previous_) previous_->next_ = next_;
    else loop_.First = next_;
    if (next_) next_->previous_ = previous_;
    if (refused_) --engine_.lingeringRefusals;
    else engine_.ConnectionEnded();
  }

  // A connection beyond the maximum: its 503, then its close.
  void Refuse() {
    refused_ = true;
    Asked asked;
    asked.KeepAlive = false;
    asked.Method = "-";
    Respond(LogoRoutes::Refusal(503), asked);
    Write();
  }

  void Start() { Process(); }

  Connection* Next() const { return next_; }

  // Called by the sweep: closes the connection when its deadline has passed, or when the
  // server stops and it is between requests.
  void Check(Clock::time_point now) {
    if (closed_) return;
    const bool waiting = reading_ && !rendering_ && (deadline_ == Deadline::Idle || deadline_ == Deadline::Header);
    if (now >= deadlineAt_ || (loop_.Stopping && waiting)) {
      if (now >= deadlineAt_ && deadline_ == Deadline::Header) engine_.metrics.CountSlowClosed();
      Abort();
    }
  }

 private:
  enum class Deadline { Header, Idle, Write, Linger };
  struct Piece {
    std::string Head;
    std::shared_ptr<const std::string> Body;
    size_t Offset = 0;
    size_t Length = 0;
  };


  void SetDeadline(Deadline kind, std::chrono::milliseconds after) {
    deadline_ = kind;
    deadlineAt_ = Clock::now() + after;
  }

  // After an answer: the deadline of the rest of the next request, or of the rest between
  // requests; none while a render is drawn.
  void Rest() {
    if (rendering_) {
      deadlineAt_ = Clock::time_point::max();
    } else if (!closing_) {
      if (input_.size() > 0)
        SetDeadline(Deadline::Header, engine_.settings.HeaderDeadline);
      else
        SetDeadline(Deadline::Idle, engine_.settings.IdleDeadline);
    }
  }

  void Abort() {
    closed_ = true;
    boost::system::error_code error;
    socket_.close(error);
  }

  // Answers every whole request that the buffer holds, in order, until one needs a render
  // or enough answers are gathered; then writes them, or reads on.
  void Process() {
    while (!rendering_ && !closing_ && !closed_ && outputBytes_ < kOutputBatch && input_.size() > 0) {
      if (!parser_) {
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(engine_.settings.HeaderLimit));
        parser_->eager(false);
        parsed_ = 0;
      }
      boost::system::error_code error;
      const size_t used = parser_->put(input_.data(), error);
      if (error && error != http::error::need_more) {
        const int status = error == http::error::header_limit ? TooLongStatus() : 400;
        Refuse(status);
        break;
      }
      input_.consume(used);
      parsed_ += used;
      if (!error && !parser_->is_header_done()) continue;
      if (parsed_ + (error ? input_.size() : 0) > engine_.settings.HeaderLimit) {
        Refuse(TooLongStatus());
        break;
      }
      if (error) {
        // The parser waits for more of a request line that the blank line has already
        // ended (one without its version, say): no more can make it whole.
        const std::string_view held(static_cast<const char*>(input_.data().data()), input_.size());
        if (held.find("\r\n\r\n") != std::string_view::npos) Refuse(400);
        break;
      }
      Handle();
      parser_.reset();
    }
    if (closed_) return;
    // While a render is drawn, the next request is read ahead (not answered), so that the
    // loop wakes once for the render's end and the next request together.
    if (rendering_ && !reading_ && !closing_ && input_.size() < engine_.settings.HeaderLimit) ReadAhead();
    if (writing_) return;
    if (!output_.empty()) return Write();
    if (rendering_) return;
    if (closing_) return Linger();
    Read();
  }

  // A header beyond the limit: 414 when its request line alone is, else 431. The parser
  // takes the request line as soon as it is whole.
  int TooLongStatus() const {
    if (parser_ && parser_->got_some() && parsed_ > 0) return 431;
    const auto bytes = static_cast<const char*>(input_.data().data());
    const size_t seen = std::min(input_.size(), engine_.settings.HeaderLimit);
    return std::find(bytes, bytes + seen, '\n') == bytes + seen ? 414 : 431;
  }

  // A request that cannot be read: its status, and the connection closed after it, as
  // nothing after it can be told apart from another request.
  void Refuse(int status) {
    Asked asked;
    asked.KeepAlive = false;
    asked.Method = "-";
    if (parser_ && parser_->is_header_done()) {
      const auto& message = parser_->get();
      asked.Method = message.method_string();
      asked.Target = message.target();
      asked.Version = VersionText(message.version());
    }
    parser_.reset();
    Respond(LogoRoutes::Refusal(status), asked);
  }

  void Handle() {
    const auto& message = parser_->get();
    // A body is never read, so that nothing it holds is ever taken for a request.
    if ((parser_->content_length() && *parser_->content_length() > 0) || parser_->chunked()) return Refuse(413);
    if (message.count(http::field::host) > 1) return Refuse(400);
    const std::string_view host = message[http::field::host];
    if (!HostFieldWellFormed(host)) return Refuse(400);
    std::string_view target = message.target();
    // A target in absolute form names the host itself, in place of the Host field.
    std::optional<std::string_view> authority;
    if (!target.empty() && target.front() != '/') {
      const std::optional<AbsoluteTarget> absolute = AbsoluteFormOf(target);
      if (!absolute || !HostFieldWellFormed(absolute->Authority)) return Refuse(400);
      authority = absolute->Authority;
      target = absolute->OriginForm;
    }
    if (target.empty() || target.front() != '/') return Refuse(400);

    HttpRequest request;
    request.Method = message.method_string();
    request.Target = target;
    const size_t question = target.find('?');
    request.Path = UrlDecoded(target.substr(0, question), false);
    if (question != std::string_view::npos) request.Query = target.substr(question + 1);
    request.Version = VersionText(message.version());
    request.Peer = peer_;
    request.Fields.reserve(8);
    for (const auto& field : message) request.Fields.emplace_back(field.name_string(), field.value());
    if (authority)
      for (auto& [name, value] : request.Fields)
        if (EqualIgnoringCase(name, "Host")) value = *authority;

    Asked asked;
    asked.Method = request.Method;
    asked.Target = message.target();
    asked.Version = request.Version;
    asked.Head = message.method() == http::verb::head;
    asked.KeepAlive = message.keep_alive() && !loop_.Stopping;
    asked.Http10 = message.version() == 10;
    if (!asked.Head) {
      asked.Range = message[http::field::range];
      asked.IfRange = message[http::field::if_range];
    }

    if (!engine_.settings.TrustedProxies.empty()) {
      std::vector<std::string> forwarded;
      for (const auto& [name, value] : request.Fields)
        if (EqualIgnoringCase(name, "X-Forwarded-For")) forwarded.emplace_back(value);
      asked.Client = ClientAddress(peer_, forwarded, engine_.settings.TrustedProxies);
    }

    RouteAnswer answer = engine_.routes.Answer(request);
    asked.Route = answer.Route;
    if (!answer.Render) return Respond(answer.Response, asked);

    rendering_ = true;
    // No deadline while the file is drawn; the render pool has its own.
    deadlineAt_ = Clock::time_point::max();
    // With nothing before it to write, the render's thread sends the answer itself, and the
    // loop only goes on after it.
    const bool direct = output_.empty() && !writing_;
    // The connection is kept by a ticket that the job which runs (the render, or its
    // giving up) hands on to the loop, so that the connection is always freed on its own
    // loop's thread, never on the pool's, where the loop's list and sweep would race it.
    auto ticket = std::make_shared<std::shared_ptr<Connection>>(shared_from_this());
    auto shared = std::make_shared<std::pair<Asked, HttpResponse>>(std::move(asked), std::move(answer.Response));
    asio::io_context& context = loop_.Context;
    engine_.renders.Submit(
        [ticket, shared, direct, &context, socket = socket_.native_handle(), render = std::move(answer.Render)] {
          auto built = std::make_shared<Built>(Build(render(), shared->first));
          const size_t sent = direct ? SendAtOnce(socket, built->Answer) : 0;
          asio::post(context, [self = std::move(*ticket), shared, built, sent] {
            self->rendering_ = false;
            if (self->closed_) return;
            self->Commit(std::move(*built), shared->first, sent);
            if (self->output_.empty()) self->Rest();
            self->Process();
          });
        },
        [ticket, shared, &context] {
          asio::post(context, [self = std::move(*ticket), shared] {
            self->Rendered(std::move(shared->second), shared->first);
          });
        });
  }

  void Rendered(HttpResponse response, const Asked& asked) {
    rendering_ = false;
    if (closed_) return;
    Asked stillAlive = asked;
    if (loop_.Stopping) stillAlive.KeepAlive = false;
    Respond(response, stillAlive);
    Process();
  }

  // The answer's header and body, put after the answers before it.
  void Respond(const HttpResponse& response, const Asked& asked) { Commit(Build(response, asked), asked, 0); }

  // An answer's bytes and what the log tells of it, made on any thread.
  struct Built {
    Piece Answer;
    int Status = 200;
    size_t Length = 0;
    bool Close = false;
  };
  static Built Build(const HttpResponse& response, const Asked& asked) {
    Built built;
    int status = response.Status;
    const std::string* body = response.Body.get();
    size_t first = 0;
    size_t length = body ? body->size() : 0;
    std::string contentRange;
    if (response.Ranges && status == 200 && body && !asked.Range.empty()) {
      const auto etag = std::find_if(response.Fields.begin(), response.Fields.end(),
                                     [](const auto& field) { return field.first == "ETag"; });
      const bool current = asked.IfRange.empty() || (etag != response.Fields.end() && asked.IfRange == etag->second);
      if (const std::optional<ByteRange> range = current ? RangeOf(asked.Range, body->size()) : std::nullopt) {
        if (range->Unsatisfiable) {
          status = 416;
          contentRange = "bytes */" + std::to_string(body->size());
          length = 0;
        } else {
          status = 206;
          first = range->First;
          length = range->Length;
          contentRange = "bytes " + std::to_string(first) + "-" + std::to_string(first + length - 1) + "/" +
                         std::to_string(body->size());
        }
      }
    }
    const bool close = response.Close || !asked.KeepAlive;

    Piece& piece = built.Answer;
    std::string& head = piece.Head;
    head.reserve(512);
    head += "HTTP/1.1 ";
    head += std::to_string(status);
    head += ' ';
    head += ReasonPhrase(status);
    head += "\r\n";
    head += LogoRoutes::CommonFields();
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
    if (close) head += "Connection: close\r\n";
    else if (asked.Http10) head += "Connection: keep-alive\r\n";
    head += "\r\n";
    if (!asked.Head && status != 304 && length > 0) {
      piece.Body = response.Body;
      piece.Offset = first;
      piece.Length = length;
    }
    built.Status = status;
    built.Length = status == 304 ? 0 : length;
    built.Close = close;
    return built;
  }

  // The answer put after those before it, less the `sent` bytes of it that have gone
  // already; counted and logged.
  void Commit(Built built, const Asked& asked, size_t sent) {
    Piece& piece = built.Answer;
    const size_t fromHead = std::min(sent, piece.Head.size());
    piece.Head.erase(0, fromHead);
    piece.Offset += sent - fromHead;
    piece.Length -= sent - fromHead;
    if (!piece.Head.empty() || piece.Length > 0) {
      outputBytes_ += piece.Head.size() + piece.Length;
      output_.push_back(std::move(piece));
    }
    if (built.Close) closing_ = true;

    engine_.metrics.CountRequest(asked.Route, built.Status);
    std::string line;
    line.reserve(64 + asked.Target.size());
    line += "zek-logo: ";
    line += asked.Client.empty() ? peer_ : asked.Client;
    line += " \"";
    AppendPrintable(line, asked.Method);
    if (!asked.Target.empty()) {
      line += ' ';
      AppendPrintable(line, asked.Target);
      line += ' ';
      AppendPrintable(line, asked.Version);
    }
    line += "\" ";
    line += std::to_string(built.Status);
    line += ' ';
    line += std::to_string(built.Length);
    line += '\n';
    engine_.WriteLog(loop_, line);
  }

  // What of an answer goes at once, without waiting, from the render's thread: nothing is
  // written to the connection meanwhile, as its loop waits for the render.
  static size_t SendAtOnce(int socket, const Piece& piece) {
    size_t sent = 0;
    const size_t total = piece.Head.size() + piece.Length;
    while (sent < total) {
      iovec parts[2];
      int count = 0;
      if (sent < piece.Head.size()) {
        parts[count++] = {const_cast<char*>(piece.Head.data() + sent), piece.Head.size() - sent};
        if (piece.Length > 0) parts[count++] = {const_cast<char*>(piece.Body->data() + piece.Offset), piece.Length};
      } else {
        const size_t done = sent - piece.Head.size();
        parts[count++] = {const_cast<char*>(piece.Body->data() + piece.Offset + done), piece.Length - done};
      }
      msghdr message{};
      message.msg_iov = parts;
      message.msg_iovlen = static_cast<size_t>(count);
      const ssize_t n = ::sendmsg(socket, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    return sent;
  }

  // Bytes read while the connection rests: a request's first bytes, whose header deadline
  // starts.
  void BytesCame() {
    if (input_.size() == 0 && deadline_ == Deadline::Idle && !rendering_)
      SetDeadline(Deadline::Header, engine_.settings.HeaderDeadline);
  }

  void Read() {
    if (reading_) return;  // the read ahead during a render goes on
    reading_ = true;
    socket_.async_read_some(input_.prepare(std::min(kReadSize, input_.max_size() - input_.size())),
                            [self = shared_from_this()](const boost::system::error_code& error, size_t bytes) {
                              self->reading_ = false;
                              if (error || self->closed_) return;
                              self->BytesCame();
                              self->input_.commit(bytes);
                              self->Process();
                            });
  }

  // Writes the answers gathered; those that come meanwhile (a render's) wait for the next.
  // A read while a render is drawn, into a buffer of its own: the input may be consumed
  // meanwhile, once the render's answer is in, which would move what a read into it fills.
  void ReadAhead() {
    if (!ahead_) ahead_ = std::make_unique<std::array<char, kReadSize>>();
    reading_ = true;
    socket_.async_read_some(asio::buffer(*ahead_), [self = shared_from_this()](const boost::system::error_code& error,
                                                                               size_t bytes) {
      self->reading_ = false;
      if (error || self->closed_) return;
      self->BytesCame();
      const size_t room = std::min(bytes, self->input_.max_size() - self->input_.size());
      std::memcpy(self->input_.prepare(room).data(), self->ahead_->data(), room);
      self->input_.commit(room);
      if (!self->rendering_) self->ahead_.reset();
      self->Process();
    });
  }

  void Write() {
    writing_ = true;
    sending_.swap(output_);
    outputBytes_ = 0;
    buffers_.clear();
    for (const Piece& piece : sending_) {
      buffers_.emplace_back(piece.Head.data(), piece.Head.size());
      if (piece.Body) buffers_.emplace_back(piece.Body->data() + piece.Offset, piece.Length);
    }
    SetDeadline(Deadline::Write, engine_.settings.WriteDeadline);
    asio::async_write(
        socket_, buffers_,
        [this](const boost::system::error_code& error, size_t) -> size_t {
          deadlineAt_ = Clock::now() + engine_.settings.WriteDeadline;
          return error ? 0 : 1 << 20;
        },
        [self = shared_from_this()](const boost::system::error_code& error, size_t) {
          self->writing_ = false;
          self->sending_.clear();
          if (error || self->closed_) return;
          self->Rest();
          self->Process();
        });
  }

  // After the last answer: no more is sent, and what the client still sends is read and
  // dropped until it closes, for a moment at most.
  void Linger() {
    boost::system::error_code error;
    socket_.shutdown(tcp::socket::shutdown_send, error);
    if (error) return Abort();
    SetDeadline(Deadline::Linger, std::chrono::duration_cast<std::chrono::milliseconds>(kLinger));
    input_.clear();
    reading_ = true;
    socket_.async_read_some(input_.prepare(kReadSize),
                            [self = shared_from_this()](const boost::system::error_code& failed, size_t) {
                              self->reading_ = false;
                              if (failed || self->closed_) return self->Abort();
                              self->Linger();
                            });
  }

  HttpEngine::Impl& engine_;
  Loop& loop_;
  tcp::socket socket_;
  std::string peer_;
  beast::flat_buffer input_;
  std::unique_ptr<std::array<char, kReadSize>> ahead_;  // while a render is drawn
  std::optional<http::request_parser<http::empty_body>> parser_;
  std::vector<Piece> output_;   // answers not yet written
  std::vector<Piece> sending_;  // answers being written
  std::vector<asio::const_buffer> buffers_;
  size_t outputBytes_ = 0;
  size_t parsed_ = 0;  // bytes of the request that the parser has taken
  Deadline deadline_ = Deadline::Header;
  Clock::time_point deadlineAt_;
  bool reading_ = false;
  bool writing_ = false;
  bool rendering_ = false;
  bool closing_ = false;
  bool closed_ = false;
  bool refused_ = false;
  Connection* previous_ = nullptr;
  Connection* next_ = nullptr;
};

}  // namespace

void HttpEngine::Impl::Accept() {
  Loop& loop = *loops[next++ % loops.size()];
  acceptor->async_accept(loop.Context, [this, &loop](const boost::system::error_code& error, tcp::socket socket) {
    if (error == asio::error::operation_aborted || !acceptor->is_open()) return;
    if (error) {
      // Out of file descriptors, most likely: try again in a moment, not in a busy loop.
      retry->expires_after(std::chrono::milliseconds(50));
      retry->async_wait([this](const boost::system::error_code& failed) {
        if (!failed) Accept();
      });
      return;
    }
    if (open.load() >= settings.MaxConnections) {
      metrics.CountRefused();
      if (lingeringRefusals.fetch_add(1) < kMaxLingeringRefusals) {
        asio::post(loop.Context, [this, &loop, s = std::move(socket)]() mutable {
          std::make_shared<Connection>(*this, loop, std::move(s))->Refuse();
        });
      } else {
        --lingeringRefusals;
        const std::string_view busy = "HTTP/1.1 503 Service Unavailable\r\nRetry-After: 1\r\nContent-Length: 0\r\n"
                                      "Connection: close\r\n\r\n";
        boost::system::error_code ignored;
        socket.non_blocking(true, ignored);
        socket.send(asio::buffer(busy.data(), busy.size()), 0, ignored);
      }
    } else {
      ++open;
      metrics.ConnectionOpened();
      asio::post(loop.Context, [this, &loop, s = std::move(socket)]() mutable {
        std::make_shared<Connection>(*this, loop, std::move(s))->Start();
      });
    }
    Accept();
  });
}

void HttpEngine::Impl::Sweep(Loop& loop) {
  loop.Sweeper->expires_after(kSweep);
  loop.Sweeper->async_wait([this, &loop](const boost::system::error_code& error) {
    if (error) return;
    const Clock::time_point now = Clock::now();
    // A connection closed here is freed later, by its own handler: the list stays whole.
    for (Connection* connection = loop.First; connection; connection = connection->Next()) connection->Check(now);
    Sweep(loop);
  });
}

void HttpEngine::Impl::ConnectionEnded() {
  metrics.ConnectionClosed();
  if (--open == 0 && stopping) Finish();
}

void HttpEngine::Impl::Finish() {
  if (finished.exchange(true)) return;
  for (auto& loop : loops) {
    asio::post(loop->Context, [this, &loop = *loop] {
      Flush(loop);
      loop.Context.stop();
    });
  }
}

void HttpEngine::Impl::WriteLog(Loop& loop, std::string_view line) {
  loop.Log += line;
  if (loop.Log.size() >= 3500) return Flush(loop);
  // Written once the handlers that are ready now have run: one write for the lines of a
  // busy moment, at once when there is one.
  if (!loop.LogPosted) {
    loop.LogPosted = true;
    asio::post(loop.Context, [this, &loop] { Flush(loop); });
  }
}

void HttpEngine::Impl::Flush(Loop& loop) {
  loop.LogPosted = false;
  size_t written = 0;
  while (written < loop.Log.size()) {
    const ssize_t n = ::write(STDERR_FILENO, loop.Log.data() + written, loop.Log.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  loop.Log.clear();
}

HttpEngine::HttpEngine(const EngineSettings& settings, LogoRoutes& routes, RenderPool& renders, Metrics& metrics)
    : impl_(std::make_unique<Impl>(settings, routes, renders, metrics)) {}

HttpEngine::~HttpEngine() = default;

int HttpEngine::Listen() {
  boost::system::error_code error;
  const asio::ip::address address = asio::ip::make_address(impl_->settings.Host, error);
  if (error) return -1;
  const tcp::endpoint endpoint(address, static_cast<unsigned short>(impl_->settings.Port));
  tcp::acceptor& acceptor = *impl_->acceptor;
  acceptor.open(endpoint.protocol(), error);
  if (error) return -1;
  // Only a restart may take the port again at once; no second server beside this one.
  acceptor.set_option(tcp::acceptor::reuse_address(true), error);
  acceptor.bind(endpoint, error);
  if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
  if (error) {
    acceptor.close(error);
    return -1;
  }
  return acceptor.local_endpoint().port();
}

void HttpEngine::Run() {
  for (auto& loop : impl_->loops) {
    loop->Sweeper.emplace(loop->Context);
    impl_->Sweep(*loop);
  }
  impl_->Accept();
  std::vector<std::thread> threads;
  for (size_t i = 1; i < impl_->loops.size(); ++i) threads.emplace_back([this, i] { impl_->loops[i]->Context.run(); });
  impl_->loops.front()->Context.run();
  for (std::thread& thread : threads) thread.join();
}

void HttpEngine::Stop() {
  if (impl_->stopping.exchange(true)) return;
  asio::post(impl_->loops.front()->Context, [impl = impl_.get()] {
    boost::system::error_code ignored;
    impl->acceptor->close(ignored);
    impl->retry->cancel();
  });
  for (auto& loop : impl_->loops) {
    asio::post(loop->Context, [&loop = *loop] {
      loop.Stopping = true;
      const Clock::time_point now = Clock::now();
      for (Connection* connection = loop.First; connection; connection = connection->Next()) connection->Check(now);
    });
  }
  if (impl_->open.load() == 0) impl_->Finish();
}

}  // namespace zek

#include "serve/engine.h"

#include <boost/asio.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <ctime>
#include <functional>
#include <unordered_map>
#include <optional>
#include <thread>
#include <vector>

#include "base/ignoring_case.h"
#include "serve/access_log.h"
#include "serve/answer_head.h"
#include "serve/client_address.h"
#include "serve/request_reader.h"

namespace zek {

namespace asio = boost::asio;
namespace beast = boost::beast;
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

// Answers sent again are kept for bodies up to this size, this many a loop.
constexpr size_t kReusedBody = 64 * 1024;
constexpr size_t kReusedAnswers = 32;

class Connection;

// An answer that a loop made this second and sends again, as it is, to the same request
// (its Host and target, kept alive, without a range or a condition), without asking the
// routes: its head made once, the line of the access log but for the client's address,
// its counter. A second later the routes are asked again, which keeps the file's place in
// the cache and the answer's fields current.
struct Reuse {
  std::string Head;
  std::shared_ptr<const std::string> Body;
  std::string LogTail;
  Metrics::Counter* Counter = nullptr;
  std::time_t Second = 0;
};

// One I/O thread: its event loop, the connections it carries, its part of the access log,
// its answers sent again.
struct Loop {
  explicit Loop(unsigned index) : Index(index) {}
  const unsigned Index;
  Connection* First = nullptr;  // the connections, for the sweep of their deadlines
  AccessLog Log{STDERR_FILENO};
  std::unordered_map<std::string, std::shared_ptr<const Reuse>> Reused;
  bool Stopping = false;
  asio::io_context Context{1};
  std::optional<asio::steady_timer> Sweeper;
};

}  // namespace

struct HttpEngine::Impl {
  Impl(const EngineSettings& s, LogoRoutes& r, RenderPool& p, Metrics& m)
      : settings(s), routes(r), renders(p), metrics(m) {
    for (int i = 0; i < std::max(1, s.IoThreads); ++i) loops.push_back(std::make_unique<Loop>(static_cast<unsigned>(i)));
    acceptor.emplace(loops.front()->Context);
    retry.emplace(loops.front()->Context);
  }

  void Accept();
  void Sweep(Loop& loop);
  void ConnectionEnded();
  void Finish();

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

// What a request leaves for its answer once the reader has gone on: the words of its
// request line for the log, and how the answer is to be sent.
struct Asked {
  std::string Method = "-";
  std::string Target;
  std::string Version;
  std::string Range;
  std::string IfRange;
  std::string_view Route = "other";
  std::string Client;  // for the log, when a trusted proxy names it; else the peer
  AnswerWay Way;       // its Range and IfRange point into the strings above

  Asked() = default;
  Asked(const Asked&) = delete;
};

// One client's connection, on the loop that took it. It is always in one state:
//
//   Reading    a read is in flight; what comes is answered in order, request by request
//   Writing    the answers gathered are written; a render may wait for them to go first
//   Rendering  a file is drawn on the render pool, whose thread sends its answer at once;
//              meanwhile the next requests are read ahead, not answered
//   Closing    the last answer is written: the request asked to close, or was refused
//   Lingering  all is sent and the sending side shut: what the client still sends is read
//              and dropped until it closes, for a moment at most
//   Closed     the socket is closed; the handlers in flight end without doing more
//
// and under one deadline: the header's, the rest between requests, the write's, or the
// linger's (none while a file is drawn: the render pool has its own).
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(HttpEngine::Impl& engine, Loop& loop, tcp::socket socket, bool refused)
      : engine_(engine), loop_(loop), socket_(std::move(socket)), peer_(PeerOf(socket_)),
        refused_(refused), reader_(engine.settings.HeaderLimit, peer_),
        input_(engine.settings.HeaderLimit + kReadSize) {
    next_ = loop_.First;
    if (next_) next_->previous_ = this;
    loop_.First = this;
    boost::system::error_code error;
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

  void Start() {
    if (!refused_) return Continue();
    // A connection beyond the maximum: its 503, then its close.
    Asked asked;
    asked.Way.KeepAlive = false;
    Answer(LogoRoutes::Refusal(503), asked);
    Continue();
  }

  Connection* Next() const { return next_; }

  // Called by the sweep: closes the connection when its deadline has passed, or when the
  // server stops and it waits for a request.
  void Check(Clock::time_point now) {
    if (state_ == State::Closed) return;
    const bool waiting = state_ == State::Reading && (deadline_ == Deadline::Idle || deadline_ == Deadline::Header);
    if (now >= deadlineAt_ || (loop_.Stopping && waiting)) {
      if (now >= deadlineAt_ && deadline_ == Deadline::Header) engine_.metrics.CountSlowClosed();
      Abort();
    }
  }

 private:
  enum class State { Reading, Writing, Rendering, Closing, Lingering, Closed };
  enum class Deadline { Header, Idle, Write, Linger, None };

  // An answer on its way: its head, and the part of its body that goes; or one of the
  // loop's answers sent again, whole.
  struct Piece {
    std::string Head;
    std::shared_ptr<const std::string> Body;
    size_t Offset = 0;
    size_t Length = 0;
    std::shared_ptr<const Reuse> Again;
  };

  // A render that waits for the answers before it to be written.
  struct Waiting {
    std::function<HttpResponse()> Render;
    HttpResponse Busy;
    std::unique_ptr<Asked> Asking;
    bool Heavy = false;
  };

  static std::string PeerOf(const tcp::socket& socket) {
    boost::system::error_code error;
    const tcp::endpoint peer = socket.remote_endpoint(error);
    return error ? "-" : peer.address().to_string();
  }

  void SetDeadline(Deadline kind, std::chrono::milliseconds after) {
    deadline_ = kind;
    deadlineAt_ = Clock::now() + after;
  }

  // After an answer: the deadline of the rest of the next request, or of the rest between
  // requests.
  void Rest() {
    if (input_.size() > 0) SetDeadline(Deadline::Header, engine_.settings.HeaderDeadline);
    else SetDeadline(Deadline::Idle, engine_.settings.IdleDeadline);
  }

  void Abort() {
    state_ = State::Closed;
    boost::system::error_code error;
    socket_.close(error);
  }

  std::string_view Input() const { return {static_cast<const char*>(input_.data().data()), input_.size()}; }

  // What the connection does next, with no write or render in flight: writes what is
  // gathered, lingers after the last answer, draws the render that waited for the answers
  // before it, or answers the requests the input holds and reads on.
  void Continue() {
    if (state_ == State::Closed) return;
    if (!output_.empty()) return Write();
    if (state_ == State::Closing) return Linger();
    if (waiting_) return Draw();
    state_ = State::Reading;
    // Answers every whole request that the input holds, in order, until one needs a
    // render, one ends the connection, or enough answers are gathered.
    while (state_ == State::Reading && outputBytes_ < kOutputBatch && input_.size() > 0) {
      const RequestReader::Step step = reader_.Read(Input());
      input_.consume(step.Used);
      if (step.Kind == RequestReader::Outcome::NeedMore) break;
      if (step.Kind == RequestReader::Outcome::Refused) {
        Asked asked;
        Note(asked);
        asked.Way.KeepAlive = false;
        Answer(LogoRoutes::Refusal(step.Status), asked);
        break;
      }
      if (!AnsweredAgain()) Handle();
    }
    if (!output_.empty()) return Write();
    if (state_ == State::Closing) return Linger();
    if (waiting_) return Draw();
    // The client has sent all it will: once its answers are gone, the connection ends.
    if (inputEnded_) return Linger();
    Read();
  }

  // The request line's words as the log tells them.
  void Note(Asked& asked) const {
    asked.Method = reader_.Method();
    asked.Target = reader_.Target();
    asked.Version = reader_.Version();
  }

  // Whether the request may have an answer sent again: its key, then, in `key_`.
  bool MayReuse() {
    const AnswerWay& way = reader_.Way();
    const HttpRequest& request = reader_.Request();
    if (way.Head || way.Http10 || !way.KeepAlive || loop_.Stopping || !way.Range.empty() || !way.IfRange.empty() ||
        request.Method != "GET" || !engine_.settings.TrustedProxies.empty() || request.HasField("If-None-Match"))
      return false;
    key_.assign(request.Field("Host"));
    key_ += '\n';
    key_ += reader_.Target();
    return true;
  }

  // The request answered with the loop's answer to it of this second, if there is one.
  bool AnsweredAgain() {
    if (loop_.Reused.empty() || !MayReuse()) return false;
    const auto found = loop_.Reused.find(key_);
    if (found == loop_.Reused.end() || found->second->Second != std::time(nullptr)) return false;
    SendAgain(found->second);
    return true;
  }

  void SendAgain(const std::shared_ptr<const Reuse>& again) {
    Piece piece;
    piece.Length = again->Body->size();
    piece.Again = again;
    outputBytes_ += again->Head.size() + piece.Length;
    output_.push_back(std::move(piece));
    again->Counter->Add();
    Loop& loop = loop_;
    if (loop.Log.AddMade(peer_, again->LogTail)) asio::post(loop.Context, [&loop] { loop.Log.Flush(); });
  }

  // The route's answer kept to be sent again, when it may be; then sent.
  bool Reused(const RouteAnswer& answer) {
    const HttpResponse& response = answer.Response;
    if (!answer.Reusable || response.Status != 200 || response.Close || !response.Body ||
        response.Body->empty() || response.Body->size() > kReusedBody || !MayReuse())
      return false;
    auto again = std::make_shared<Reuse>();
    AnswerBytes made = MakeAnswer(response, reader_.Way(), LogoRoutes::CommonFields());
    again->Head = std::move(made.Head);
    again->Body = response.Body;
    AccessLog::AppendTail(again->LogTail, reader_.Method(), reader_.Target(), reader_.Version(), made.Status, made.Told);
    again->Counter = &engine_.metrics.RequestCounter(answer.Route, made.Status, loop_.Index);
    again->Second = std::time(nullptr);
    auto& reused = loop_.Reused;
    if (reused.size() >= kReusedAnswers) {
      std::erase_if(reused, [&](const auto& entry) { return entry.second->Second != again->Second; });
      if (reused.size() >= kReusedAnswers) reused.clear();
    }
    reused.insert_or_assign(key_, again);
    SendAgain(again);
    return true;
  }

  void Handle() {
    const HttpRequest& request = reader_.Request();
    auto asked = std::make_unique<Asked>();
    Note(*asked);
    asked->Range = reader_.Way().Range;
    asked->IfRange = reader_.Way().IfRange;
    asked->Way = reader_.Way();
    asked->Way.Range = asked->Range;
    asked->Way.IfRange = asked->IfRange;
    asked->Way.KeepAlive = asked->Way.KeepAlive && !loop_.Stopping;
    if (!engine_.settings.TrustedProxies.empty()) {
      std::vector<std::string> forwarded;
      for (const auto& [name, value] : request.Fields)
        if (EqualIgnoringCase(name, "X-Forwarded-For")) forwarded.emplace_back(value);
      asked->Client = ClientAddress(peer_, forwarded, engine_.settings.TrustedProxies);
    }

    RouteAnswer answer = engine_.routes.Answer(request);
    asked->Route = answer.Route;
    if (!answer.Render) {
      if (Reused(answer)) return;
      return Answer(answer.Response, *asked);
    }
    // A short render is drawn here: handing it to the pool and back would cost more than
    // the drawing, and the other clients of the loop wait no longer than for a few answers.
    if (answer.Short) {
      Answer(answer.Render(), *asked);
      return engine_.renders.NoteWork();
    }
    // Drawn once the answers before it are written, so that its thread may send it.
    waiting_ = std::make_unique<Waiting>(
        Waiting{std::move(answer.Render), std::move(answer.Response), std::move(asked), answer.Heavy});
    state_ = State::Writing;
  }

  // The render that waited, on the render pool. Its thread sends the answer itself, as
  // nothing else is written meanwhile, and the loop only goes on after it.
  void Draw() {
    state_ = State::Rendering;
    deadline_ = Deadline::None;
    deadlineAt_ = Clock::time_point::max();
    // The connection is kept by a ticket that the job which runs (the render, or its
    // giving up) hands on to the loop, so that the connection is always freed on its own
    // loop's thread, never on the pool's, where the loop's list and sweep would race it.
    auto ticket = std::make_shared<std::shared_ptr<Connection>>(shared_from_this());
    std::shared_ptr<Waiting> job(std::move(waiting_));
    const RenderPool::Lane lane = job->Heavy ? RenderPool::Lane::Heavy : RenderPool::Lane::Light;
    asio::io_context& context = loop_.Context;
    // A heavy file is counted for its client, who has only a share of the heavy threads:
    // beyond it, the 503 at once.
    const std::string_view client = !job->Heavy ? std::string_view() : !job->Asking->Client.empty()
                                                                          ? std::string_view(job->Asking->Client)
                                                                          : std::string_view(peer_);
    const bool taken = engine_.renders.Submit(
        [ticket, job, &context, socket = socket_.native_handle()] {
          auto made = std::make_shared<AnswerBytes>(MakeAnswer(job->Render(), job->Asking->Way, LogoRoutes::CommonFields()));
          const size_t sent = SendAtOnce(socket, *made);
          asio::post(context, [self = std::move(*ticket), job, made, sent] {
            self->Drawn(std::move(*made), *job->Asking, sent);
          });
        },
        [ticket, job, &context] {
          asio::post(context, [self = std::move(*ticket), job] {
            if (self->loop_.Stopping) job->Asking->Way.KeepAlive = false;
            self->Drawn(MakeAnswer(job->Busy, job->Asking->Way, LogoRoutes::CommonFields()), *job->Asking, 0);
          });
        },
        lane, client);
    if (!taken) return Drawn(MakeAnswer(job->Busy, job->Asking->Way, LogoRoutes::CommonFields()), *job->Asking, 0);
    ReadAhead();
  }

  void Drawn(AnswerBytes made, const Asked& asked, size_t sent) {
    if (state_ == State::Closed) return;
    state_ = State::Reading;
    Commit(std::move(made), asked, sent);
    if (output_.empty() && state_ != State::Closing) Rest();
    Continue();
  }

  void Answer(const HttpResponse& response, const Asked& asked) {
    Commit(MakeAnswer(response, asked.Way, LogoRoutes::CommonFields()), asked, 0);
  }

  // The answer put after those before it, less the `sent` bytes of it that have gone
  // already; counted and logged.
  void Commit(AnswerBytes made, const Asked& asked, size_t sent) {
    Piece piece{std::move(made.Head), std::move(made.Body), made.Offset, made.Length};
    const size_t fromHead = std::min(sent, piece.Head.size());
    piece.Head.erase(0, fromHead);
    piece.Offset += sent - fromHead;
    piece.Length -= sent - fromHead;
    if (!piece.Head.empty() || piece.Length > 0) {
      outputBytes_ += piece.Head.size() + piece.Length;
      output_.push_back(std::move(piece));
    }
    if (made.Close) state_ = State::Closing;

    engine_.metrics.CountRequest(asked.Route, made.Status, loop_.Index);
    Loop& loop = loop_;
    if (loop.Log.Add(asked.Client.empty() ? peer_ : asked.Client, asked.Method, asked.Target, asked.Version,
                     made.Status, made.Told))
      asio::post(loop.Context, [&loop] { loop.Log.Flush(); });
  }

  // What of an answer goes at once, without waiting, from the render's thread: nothing is
  // written to the connection meanwhile, as its loop waits for the render.
  static size_t SendAtOnce(int socket, const AnswerBytes& answer) {
    size_t sent = 0;
    const size_t total = answer.Head.size() + answer.Length;
    while (sent < total) {
      iovec parts[2];
      int count = 0;
      if (sent < answer.Head.size()) {
        parts[count++] = {const_cast<char*>(answer.Head.data() + sent), answer.Head.size() - sent};
        if (answer.Length > 0) parts[count++] = {const_cast<char*>(answer.Body->data() + answer.Offset), answer.Length};
      } else {
        const size_t done = sent - answer.Head.size();
        parts[count++] = {const_cast<char*>(answer.Body->data() + answer.Offset + done), answer.Length - done};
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

  // Bytes came: while the connection rests, a request's first, whose header deadline
  // starts.
  void Came(size_t bytes) {
    if (input_.size() == 0 && deadline_ == Deadline::Idle)
      SetDeadline(Deadline::Header, engine_.settings.HeaderDeadline);
    input_.commit(bytes);
  }

  // The end of the client's input, or a failed read: the connection ends once what it
  // asked is answered (at once when nothing is).
  void Ended(const boost::system::error_code& error) {
    inputEnded_ = true;
    if (error != asio::error::eof || state_ == State::Reading) Abort();
  }

  void Read() {
    if (ahead_) return;  // the read ahead of a render goes on, and comes back here
    socket_.async_read_some(input_.prepare(std::min(kReadSize, input_.max_size() - input_.size())),
                            [self = shared_from_this()](const boost::system::error_code& error, size_t bytes) {
                              if (self->state_ == State::Closed) return;
                              if (error) return self->Ended(error);
                              self->Came(bytes);
                              self->Continue();
                            });
  }

  // A read while a render is drawn, into a buffer of its own: the input is consumed once
  // the render's answer is in, which would move what a read into it fills. It goes on
  // until the render's end or the input's limit.
  void ReadAhead() {
    if (ahead_ || inputEnded_ || input_.size() >= engine_.settings.HeaderLimit) return;
    ahead_ = std::make_unique<std::array<char, kReadSize>>();
    socket_.async_read_some(asio::buffer(*ahead_), [self = shared_from_this()](const boost::system::error_code& error,
                                                                               size_t bytes) {
      std::unique_ptr<std::array<char, kReadSize>> ahead = std::move(self->ahead_);
      if (self->state_ == State::Closed) return;
      if (error) {
        // Never closed while the render's thread may still send on it: the render's end
        // closes it.
        self->inputEnded_ = true;
        if (error != asio::error::eof && self->state_ != State::Rendering) return self->Abort();
      } else {
        const size_t room = std::min(bytes, self->input_.max_size() - self->input_.size());
        std::memcpy(self->input_.prepare(room).data(), ahead->data(), room);
        self->Came(room);
      }
      switch (self->state_) {
        case State::Rendering: return self->ReadAhead();
        case State::Reading: return self->Continue();
        case State::Lingering: return self->Linger();
        default: return;  // a write in flight goes on, and comes back to Continue
      }
    });
  }

  // Writes the answers gathered; those that come meanwhile wait for the next.
  void Write() {
    if (state_ != State::Closing) state_ = State::Writing;
    sending_.swap(output_);
    outputBytes_ = 0;
    buffers_.clear();
    for (const Piece& piece : sending_) {
      const std::string& head = piece.Again ? piece.Again->Head : piece.Head;
      const std::string* body = piece.Again ? piece.Again->Body.get() : piece.Body.get();
      buffers_.emplace_back(head.data(), head.size());
      if (body) buffers_.emplace_back(body->data() + piece.Offset, piece.Length);
    }
    SetDeadline(Deadline::Write, engine_.settings.WriteDeadline);
    asio::async_write(
        socket_, buffers_,
        [this](const boost::system::error_code& error, size_t) -> size_t {
          deadlineAt_ = Clock::now() + engine_.settings.WriteDeadline;
          return error ? 0 : 1 << 20;
        },
        [self = shared_from_this()](const boost::system::error_code& error, size_t) {
          self->sending_.clear();
          if (self->state_ == State::Closed) return;
          if (error) return self->Abort();
          if (self->state_ == State::Writing) self->Rest();
          self->Continue();
        });
  }

  // After the last answer: no more is sent, and what the client still sends is read and
  // dropped until it closes, for a moment at most.
  void Linger() {
    if (state_ != State::Lingering) {
      state_ = State::Lingering;
      boost::system::error_code error;
      socket_.shutdown(tcp::socket::shutdown_send, error);
      if (error || inputEnded_) return Abort();
      SetDeadline(Deadline::Linger, std::chrono::duration_cast<std::chrono::milliseconds>(kLinger));
    }
    if (ahead_) return;  // the read ahead comes back here
    input_.clear();
    socket_.async_read_some(input_.prepare(kReadSize),
                            [self = shared_from_this()](const boost::system::error_code& failed, size_t) {
                              if (self->state_ == State::Closed) return;
                              if (failed) return self->Abort();
                              self->Linger();
                            });
  }

  HttpEngine::Impl& engine_;
  Loop& loop_;
  tcp::socket socket_;
  const std::string peer_;
  const bool refused_;  // beyond the maximum: counted apart from the others
  State state_ = State::Reading;
  Deadline deadline_ = Deadline::Header;
  Clock::time_point deadlineAt_;
  RequestReader reader_;
  beast::flat_buffer input_;
  bool inputEnded_ = false;                             // the client sends no more
  std::unique_ptr<std::array<char, kReadSize>> ahead_;  // a read ahead in flight
  std::unique_ptr<Waiting> waiting_;
  std::string key_;             // of the request, for the loop's answers sent again
  std::vector<Piece> output_;   // answers not yet written
  std::vector<Piece> sending_;  // answers being written
  std::vector<asio::const_buffer> buffers_;
  size_t outputBytes_ = 0;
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
          std::make_shared<Connection>(*this, loop, std::move(s), true)->Start();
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
        std::make_shared<Connection>(*this, loop, std::move(s), false)->Start();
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
    asio::post(loop->Context, [&loop = *loop] {
      loop.Log.Flush();
      loop.Context.stop();
    });
  }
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

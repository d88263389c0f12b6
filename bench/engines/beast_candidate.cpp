// A candidate engine for the web server, as small as it can be: Boost.Beast's request
// parser on Asio, one io_context a thread, one listening socket whose connections are
// dealt out to the threads in turn. It answers GET /logo.svg with the bytes of the file
// named on its command line, from memory, and keeps connections alive.
//   beast_candidate FILE PORT THREADS
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

static std::string body;
static std::string head;

class Connection : public std::enable_shared_from_this<Connection> {
 public:
  explicit Connection(tcp::socket socket) : socket_(std::move(socket)) {}
  void Start() { Read(); }

 private:
  void Read() {
    parser_.emplace();
    parser_->header_limit(8192);
    http::async_read(socket_, buffer_, *parser_, [self = shared_from_this()](beast::error_code error, size_t) {
      if (error) return;
      self->Answer();
    });
  }
  void Answer() {
    const bool found = parser_->get().target() == "/logo.svg";
    static const std::string missing = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
    std::vector<asio::const_buffer> out;
    if (found) {
      out = {asio::buffer(head), asio::buffer(body)};
    } else {
      out = {asio::buffer(missing)};
    }
    asio::async_write(socket_, out, [self = shared_from_this()](beast::error_code error, size_t) {
      if (!error) self->Read();
    });
  }
  tcp::socket socket_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::empty_body>> parser_;
};

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  body = all.str();
  head = "HTTP/1.1 200 OK\r\nContent-Type: image/svg+xml\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  const int threads = std::stoi(argv[3]);
  std::vector<std::unique_ptr<asio::io_context>> loops;
  for (int i = 0; i < threads; ++i) loops.push_back(std::make_unique<asio::io_context>(1));
  tcp::acceptor acceptor(*loops[0], tcp::endpoint(asio::ip::make_address("127.0.0.1"), std::stoi(argv[2])));
  size_t next = 0;
  std::function<void()> accept = [&] {
    asio::io_context& loop = *loops[next++ % loops.size()];
    acceptor.async_accept(loop, [&](beast::error_code error, tcp::socket socket) {
      if (!error) {
        socket.set_option(tcp::no_delay(true));
        std::make_shared<Connection>(std::move(socket))->Start();
      }
      accept();
    });
  };
  accept();
  std::vector<std::thread> running;
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> guards;
  for (auto& loop : loops) guards.push_back(asio::make_work_guard(*loop));
  for (auto& loop : loops) running.emplace_back([&loop] { loop->run(); });
  for (auto& thread : running) thread.join();
}

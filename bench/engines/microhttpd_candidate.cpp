// A candidate engine for the web server, as small as it can be: libmicrohttpd on epoll
// with a pool of threads. It answers GET /logo.svg with the bytes of the file named on
// its command line, from memory, and keeps connections alive.
//   microhttpd_candidate FILE PORT THREADS
#include <microhttpd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <csignal>
#include <unistd.h>

static std::string body;
static MHD_Response* file;
static MHD_Response* missing;

static MHD_Result Answer(void*, MHD_Connection* connection, const char* url, const char*, const char*, const char*,
                         size_t*, void**) {
  return MHD_queue_response(connection, std::strcmp(url, "/logo.svg") == 0 ? MHD_HTTP_OK : MHD_HTTP_NOT_FOUND,
                            std::strcmp(url, "/logo.svg") == 0 ? file : missing);
}

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  body = all.str();
  file = MHD_create_response_from_buffer(body.size(), body.data(), MHD_RESPMEM_PERSISTENT);
  MHD_add_response_header(file, "Content-Type", "image/svg+xml");
  missing = MHD_create_response_from_buffer(0, nullptr, MHD_RESPMEM_PERSISTENT);
  MHD_Daemon* daemon = MHD_start_daemon(
      MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_TURBO, static_cast<uint16_t>(std::stoi(argv[2])), nullptr, nullptr,
      &Answer, nullptr, MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(std::stoi(argv[3])),
      MHD_OPTION_CONNECTION_LIMIT, 100000u, MHD_OPTION_CONNECTION_TIMEOUT, 10u, MHD_OPTION_END);
  if (!daemon) return 1;
  pause();
}

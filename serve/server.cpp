#include "serve/server.h"

#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "serve/engine.h"
#include "serve/metrics.h"
#include "serve/render_pool.h"
#include "serve/routes.h"

namespace zek {

namespace {

// The URL's form of the address: IPv6 in brackets.
std::string UrlHost(const std::string& host) { return host.find(':') == std::string::npos ? host : "[" + host + "]"; }

constexpr auto kRenderWait = std::chrono::seconds(1);
constexpr auto kShutdownLimit = std::chrono::seconds(10);

// The file descriptors that the server keeps for itself beside its connections: the
// event loops', the listening socket, the modules' and the fonts' files.
size_t ReservedDescriptors(int ioThreads) { return 64 + 4 * static_cast<size_t>(ioThreads); }

// As many connections as the open-file limit leaves room for.
size_t ConnectionsOfTheFileLimit(int ioThreads) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 1024;
  const size_t files = static_cast<size_t>(limit.rlim_cur);
  return std::max<size_t>(16, files > ReservedDescriptors(ioThreads) ? files - ReservedDescriptors(ioThreads) : 0);
}

// A deadline in whole milliseconds from the environment, for tests that cannot wait
// seconds; unset or malformed, the usual one.
std::chrono::milliseconds DeadlineOf(const char* name, std::chrono::milliseconds usual) {
  const char* value = std::getenv(name);
  if (!value || !*value) return usual;
  char* end = nullptr;
  const long milliseconds = std::strtol(value, &end, 10);
  if (*end || milliseconds <= 0) return usual;
  return std::chrono::milliseconds(milliseconds);
}

}  // namespace

int RunServer(const ServerSettings& settings) {
  // The signals are taken by a thread of their own, which every other thread leaves them to.
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGTERM);
  sigaddset(&stopping, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
  signal(SIGPIPE, SIG_IGN);

  // A block of a megabyte or more (an archive, a picture's pixels) is mapped on its own and
  // given back to the system when it is freed, rather than left in the heap of the thread
  // that drew it, where it would stay.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);

  EngineSettings engineSettings;
  engineSettings.Host = settings.Host;
  engineSettings.Port = settings.Port;
  const unsigned processors = std::thread::hardware_concurrency();
  // An event loop for every two processors: measured on 15 with a client of 8 threads that
  // pushes (wrk, side by side with nginx), eight loops answered the cached SVG at 1.5 times
  // the rate of four and as fast as twelve, and, as short renders are drawn on the loops,
  // new SVGs at twice the rate of four.
  engineSettings.IoThreads = static_cast<int>(std::clamp((processors + 1) / 2, 1u, 16u));
  engineSettings.MaxConnections =
      settings.MaxConnections > 0 ? settings.MaxConnections : ConnectionsOfTheFileLimit(engineSettings.IoThreads);
  engineSettings.HeaderDeadline = DeadlineOf("ZEK_LOGO_HEADER_TIMEOUT", engineSettings.HeaderDeadline);
  engineSettings.IdleDeadline = DeadlineOf("ZEK_LOGO_IDLE_TIMEOUT", engineSettings.IdleDeadline);
  engineSettings.TrustedProxies = settings.TrustedProxies;

  Metrics metrics;
  LogoRoutes routes(settings, metrics);
  // The memory that renders on many threads let go is given back once they rest, and
  // every few seconds while they go on.
  std::optional<RenderPool> renders(std::in_place, std::max(1, settings.Threads), kRenderWait, [] { malloc_trim(0); });
  HttpEngine engine(engineSettings, routes, *renders, metrics);
  const int port = engine.Listen();
  if (port < 0) {
    std::fprintf(stderr, "zek-logo: cannot listen on %s:%d\n", UrlHost(settings.Host).c_str(), settings.Port);
    return 1;
  }
  std::fprintf(stderr, "zek-logo: serving on http://%s:%d/\n", UrlHost(settings.Host).c_str(), port);

  std::mutex mutex;
  std::condition_variable changed;
  bool finished = false;
  std::thread signals([&] {
    int signal = 0;
    sigwait(&stopping, &signal);
    {
      const std::lock_guard lock(mutex);
      if (finished) return;
    }
    std::fprintf(stderr, "zek-logo: stopping on signal %d, finishing the requests in flight\n", signal);
    engine.Stop();
    std::unique_lock lock(mutex);
    if (!changed.wait_for(lock, kShutdownLimit, [&] { return finished; })) {
      std::fprintf(stderr, "zek-logo: requests still in flight after 10 s are cut off\n");
      std::_Exit(0);
    }
  });
  engine.Run();
  // The renders that are still drawn hand their answers to loops that no longer run.
  renders.reset();
  {
    const std::lock_guard lock(mutex);
    finished = true;
  }
  changed.notify_all();
  // Wakes the signal thread should no signal have come.
  pthread_kill(signals.native_handle(), SIGTERM);
  signals.join();
  return 0;
}

}  // namespace zek

#pragma once
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace zek {

// The threads that draw files, as many as may draw at once, apart from the threads that
// carry the connections. Jobs start in the order they came, each in its lane: light jobs
// (a logo's file of a usual size) before heavy ones (archives, print files, large
// pictures), which take at most a share of the threads, so that a flood of heavy requests
// leaves the light ones their threads. A job that has waited longer than its patience is
// not run but given up (`expired`), each at the moment its patience ends, so that its
// client hears at once that the server is busy.
//
// A client (named by its address) has at most `HeavyPerClient` heavy jobs waiting or
// running at once; one more is refused at once, so that one client's flood neither holds
// every heavy thread nor queues before the others' heavy jobs. Clients are kept in mind
// only while they have heavy work.
//
// `idle`, if given, is called on the pool's own thread when the pool has had nothing to do
// for a second after work, and every ten seconds while work goes on (to give back
// memory, say).
class RenderPool {
 public:
  enum class Lane { Light, Heavy };

  RenderPool(int threads, std::chrono::steady_clock::duration patience, std::function<void()> idle = {});
  ~RenderPool();  // finishes the jobs that have started, gives up the others
  RenderPool(const RenderPool&) = delete;
  RenderPool& operator=(const RenderPool&) = delete;

  // False, with neither function run, when `client` already has its heavy jobs in the pool
  // (a heavy job of no client is never refused).
  [[nodiscard]] bool Submit(std::function<void()> run, std::function<void()> expired, Lane lane = Lane::Light,
                            std::string_view client = {});

  // Work done elsewhere (a short render drawn where it was asked), which the pool's rest
  // waits for as for its own.
  void NoteWork();

  // The threads that heavy jobs may take at once, of `threads`: a quarter, rounded up, and
  // never all but where there is one. Each may hold a large picture's pixels (8192 pixels
  // square are 256 MiB) while it draws.
  static int HeavyShare(int threads);
  // The heavy jobs that one client may have at once: all but one of the heavy threads, so
  // that another client's heavy job finds one free; one where there is only one.
  static int HeavyPerClient(int threads);

  // The clients that have heavy jobs in the pool now.
  size_t HeavyClients();

 private:
  struct Job {
    std::function<void()> Run;
    std::function<void()> Expired;
    std::chrono::steady_clock::time_point Deadline;
    std::string Client;  // of a heavy job counted for its client
  };
  void Work();
  void Watch();
  // The lane whose first job may run now, if any.
  std::deque<Job>* Runnable();
  // A heavy job's end (run or given up) for its client's count.
  void Ended(const std::string& client);

  const std::chrono::steady_clock::duration patience_;
  const std::function<void()> idle_;
  const int heavyShare_;
  const int heavyPerClient_;
  std::mutex mutex_;
  std::condition_variable work_;   // a job to run, or the end
  std::condition_variable watch_;  // the end
  std::array<std::deque<Job>, 2> waiting_;  // by lane
  int heavyRunning_ = 0;
  std::unordered_map<std::string, int> heavyOf_;  // by client: the heavy jobs in the pool
  int running_ = 0;  // jobs being run now
  // Since the last call of idle_, and when the last work ended.
  std::atomic<bool> workedSince_{false};
  std::atomic<std::chrono::steady_clock::rep> lastEnd_{0};
  bool stopping_ = false;
  std::vector<std::thread> workers_;
  std::thread watcher_;
};

}  // namespace zek

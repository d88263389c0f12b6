#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zek {

// The threads that draw files, as many as may draw at once, apart from the threads that
// carry the connections. Jobs start in the order they came; one that has waited longer
// than its patience is not run but given up (`expired`), each at the moment its patience
// ends, so that its client hears at once that the server is busy.
class RenderPool {
 public:
  RenderPool(int threads, std::chrono::steady_clock::duration patience);
  ~RenderPool();  // finishes the jobs that have started, gives up the others
  RenderPool(const RenderPool&) = delete;
  RenderPool& operator=(const RenderPool&) = delete;

  void Submit(std::function<void()> run, std::function<void()> expired);

 private:
  struct Job {
    std::function<void()> Run;
    std::function<void()> Expired;
    std::chrono::steady_clock::time_point Deadline;
  };
  void Work();
  void Watch();

  const std::chrono::steady_clock::duration patience_;
  std::mutex mutex_;
  std::condition_variable work_;   // a job to run, or the end
  std::condition_variable watch_;  // the end
  std::deque<Job> waiting_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
  std::thread watcher_;
};

}  // namespace zek

#include "serve/render_pool.h"

#include <algorithm>

namespace zek {

RenderPool::RenderPool(int threads, std::chrono::steady_clock::duration patience) : patience_(patience) {
  for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
  watcher_ = std::thread([this] { Watch(); });
}

RenderPool::~RenderPool() {
  std::deque<Job> left;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    left.swap(waiting_);
  }
  work_.notify_all();
  watch_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  watcher_.join();
  for (Job& job : left) job.Expired();
}

void RenderPool::Submit(std::function<void()> run, std::function<void()> expired) {
  {
    const std::lock_guard lock(mutex_);
    waiting_.push_back({std::move(run), std::move(expired), std::chrono::steady_clock::now() + patience_});
  }
  work_.notify_one();
}

void RenderPool::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (stopping_) return;
    Job job = std::move(waiting_.front());
    waiting_.pop_front();
    lock.unlock();
    job.Run();
    job = {};
    lock.lock();
  }
}

// The first in line is the one that has waited longest: it alone can run out of patience
// first. The watch looks every 20 ms at most, so that a new job wakes no one but a worker.
void RenderPool::Watch() {
  constexpr auto kLook = std::chrono::milliseconds(20);
  std::unique_lock lock(mutex_);
  for (;;) {
    if (stopping_) return;
    const auto now = std::chrono::steady_clock::now();
    if (waiting_.empty() || now < waiting_.front().Deadline) {
      const auto until = waiting_.empty() ? now + kLook : std::min(now + kLook, waiting_.front().Deadline);
      watch_.wait_until(lock, until);
      continue;
    }
    Job job = std::move(waiting_.front());
    waiting_.pop_front();
    lock.unlock();
    job.Expired();
    job = {};
    lock.lock();
  }
}

}  // namespace zek

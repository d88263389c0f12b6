/*
 * Runs submitted jobs on worker threads from two queues under one mutex, while a watcher thread
 * gives up jobs whose deadline has passed and calls the idle function. A queued job is taken off
 * by a worker, the watcher or the destructor, and whichever takes it calls just one of its two
 * functions. Those calls are made with the mutex released, so a slow one does not block the
 * queues.
 */
#include "serve/render_pool.h"

#include <algorithm>

namespace zek {

namespace {

constexpr size_t kLight = 0, kHeavy = 1;

}  // namespace

// Adding 3 before dividing rounds the quarter up: 8 threads give 2, 9 give 3. One thread is
// answered apart, as clamp would get an upper bound of 0 below its lower bound of 1, which is
// undefined.
int RenderPool::HeavyShare(int threads) { return threads <= 1 ? 1 : std::clamp((threads + 3) / 4, 1, threads - 1); }

// 16 threads have a share of 4, so a client gets 3; 4 threads have a share of 1, and max keeps
// that one job.
int RenderPool::HeavyPerClient(int threads) { return std::max(1, HeavyShare(threads) - 1); }

RenderPool::RenderPool(int threads, std::chrono::steady_clock::duration patience, std::function<void()> idle)
    : patience_(patience), idle_(std::move(idle)), heavyShare_(HeavyShare(threads)),
      heavyPerClient_(HeavyPerClient(threads)) {
  for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
  watcher_ = std::thread([this] { Watch(); });
}

RenderPool::~RenderPool() {
  std::array<std::deque<Job>, 2> left;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    // Emptying the lanes under the lock leaves these jobs to this thread alone.
    left.swap(waiting_);
  }
  work_.notify_all();
  watch_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  watcher_.join();
  for (std::deque<Job>& lane : left)
    for (Job& job : lane) job.Expired();
}

bool RenderPool::Submit(std::function<void()> run, std::function<void()> expired, Lane lane, std::string_view client) {
  Job job{std::move(run), std::move(expired), {}, lane == Lane::Heavy ? std::string(client) : std::string()};
  {
    const std::lock_guard lock(mutex_);
    if (!job.Client.empty()) {
      int& jobs = heavyOf_[job.Client];
      // The limit is at least 1, so a client just added with 0 passes and no empty entry stays
      // behind.
      if (jobs >= heavyPerClient_) return false;  // the job is let go outside the lock
      ++jobs;
    }
    // Stamped under the lock, so that deadlines in a lane do not fall from front to back; Watch
    // looks at the front only.
    job.Deadline = std::chrono::steady_clock::now() + patience_;
    waiting_[lane == Lane::Heavy ? kHeavy : kLight].push_back(std::move(job));
  }
  // A heavy job beyond its share wakes a thread that finds nothing to run: all are woken
  // when a heavy job ends instead.
  work_.notify_one();
  return true;
}

size_t RenderPool::HeavyClients() {
  const std::lock_guard lock(mutex_);
  return heavyOf_.size();
}

// Needs mutex_ held, as it changes the counts that Submit checks.
void RenderPool::Ended(const std::string& client) {
  if (client.empty()) return;
  const auto found = heavyOf_.find(client);
  if (found != heavyOf_.end() && --found->second <= 0) heavyOf_.erase(found);
}

void RenderPool::NoteWork() {
  lastEnd_.store(std::chrono::steady_clock::now().time_since_epoch().count(), std::memory_order_relaxed);
  if (!workedSince_.load(std::memory_order_relaxed)) workedSince_.store(true, std::memory_order_relaxed);
}

std::deque<RenderPool::Job>* RenderPool::Runnable() {
  if (!waiting_[kLight].empty()) return &waiting_[kLight];
  if (!waiting_[kHeavy].empty() && heavyRunning_ < heavyShare_) return &waiting_[kHeavy];
  return nullptr;
}

void RenderPool::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    std::deque<Job>* lane = nullptr;
    work_.wait(lock, [&] { return stopping_ || (lane = Runnable()) != nullptr; });
    if (stopping_) return;
    const bool heavy = lane == &waiting_[kHeavy];
    Job job = std::move(lane->front());
    lane->pop_front();
    ++running_;
    if (heavy) ++heavyRunning_;
    lock.unlock();
    job.Run();
    const std::string client = std::move(job.Client);
    // Destroys what the job captured before the lock is taken again, so that a slow destructor
    // does not hold up the pool.
    job = {};
    lock.lock();
    Ended(client);
    --running_;
    NoteWork();
    if (heavy) {
      --heavyRunning_;
      // This thread may turn to a light job next, so another is woken for the heavy place just
      // freed.
      if (!waiting_[kHeavy].empty()) work_.notify_one();
    }
  }
}

// The first in each lane is the one of it that has waited longest: it alone can run out of
// patience first. The watch looks every 20 ms at most, so that a new job wakes no one but
// a worker.
void RenderPool::Watch() {
  constexpr auto kLook = std::chrono::milliseconds(20);
  constexpr auto kIdle = std::chrono::seconds(1);
  constexpr auto kBusy = std::chrono::seconds(10);
  auto lastIdle = std::chrono::steady_clock::now();
  std::unique_lock lock(mutex_);
  for (;;) {
    if (stopping_) return;
    const auto now = std::chrono::steady_clock::now();
    const std::chrono::steady_clock::time_point lastEnd(
        std::chrono::steady_clock::duration(lastEnd_.load(std::memory_order_relaxed)));
    const bool rested = running_ == 0 && waiting_[kLight].empty() && waiting_[kHeavy].empty() && now - lastEnd >= kIdle;
    if (idle_ && workedSince_.load(std::memory_order_relaxed) && (rested || now - lastIdle >= kBusy)) {
      workedSince_.store(false, std::memory_order_relaxed);
      lastIdle = now;
      lock.unlock();
      idle_();
      lock.lock();
      // stopping_ may have been set and time has passed while the lock was off, so the round
      // starts anew.
      continue;
    }
    std::deque<Job>* expired = nullptr;
    auto until = now + kLook;
    for (std::deque<Job>& lane : waiting_) {
      if (lane.empty()) continue;
      if (now >= lane.front().Deadline) expired = &lane;
      until = std::min(until, lane.front().Deadline);
    }
    if (!expired) {
      watch_.wait_until(lock, until);
      continue;
    }
    Job job = std::move(expired->front());
    expired->pop_front();
    Ended(job.Client);
    lock.unlock();
    job.Expired();
    job = {};
    lock.lock();
  }
}

}  // namespace zek

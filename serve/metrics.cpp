/*
 * Keeps the server's counts and writes them as one Prometheus text. Request counters live in a
 * map, are looked up or made under mutex_, and are then counted through the reference without it;
 * the render figures change under the same mutex_, and the connection counts are atomics that need
 * none. Each CountRenderStart is to be followed by one CountRender, which ends the render in
 * progress and files its time. Text reads all of these, adds the process's memory, and sums the
 * shards that counted apart.
 */
#include "serve/metrics.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

namespace zek {

Metrics::Counter& Metrics::RequestCounter(std::string_view route, int status, unsigned shard) {
  const std::lock_guard lock(mutex_);
  // Looked up by a view of the route, which RouteOrder allows; a string is made only for a counter
  // that is new.
  const auto found = requests_.find(std::tuple<std::string_view, int, unsigned>(route, status, shard));
  if (found != requests_.end()) return found->second;
  // The counter is made in place in the map, because an atomic can be neither copied nor moved.
  return requests_.try_emplace(std::tuple<std::string, int, unsigned>(route, status, shard)).first->second;
}

void Metrics::CountRenderStart() {
  const std::lock_guard lock(mutex_);
  ++rendering_;
}

void Metrics::CountRender(double seconds) {
  const std::lock_guard lock(mutex_);
  // The count is unsigned: going below 0 would wrap to a huge number, so an end without a start
  // leaves it at 0.
  if (rendering_ > 0) --rendering_;
  size_t bucket = 0;
  while (bucket < Buckets.size() && seconds > Buckets[bucket]) ++bucket;
  // The first bound not below the time takes it: 0.03 s passes 0.025 and lands in the bucket of
  // 0.05. A time of 7 s passes every bound and is counted in renderCount_ alone.
  if (bucket < Buckets.size()) ++renders_[bucket];
  ++renderCount_;
  renderSeconds_ += seconds;
}

std::string Metrics::Text() const {
  const std::lock_guard lock(mutex_);
  std::string text =
      "# HELP zek_logo_requests_total Requests answered, by route and status.\n"
      "# TYPE zek_logo_requests_total counter\n";
  char line[1024];
  // The shards of a route and status come one after another.
  for (auto at = requests_.begin(); at != requests_.end();) {
    const std::string& route = std::get<0>(at->first);
    const int status = std::get<1>(at->first);
    std::uint64_t count = 0;
    auto next = at;
    // Shards 0 and 1 of one route and status, with 3 and 4 requests, give one line of 7. Relaxed
    // loads are enough, since each count stands by itself and loops may add to it meanwhile.
    for (; next != requests_.end() && std::get<0>(next->first) == route && std::get<1>(next->first) == status; ++next)
      count += next->second.Count.load(std::memory_order_relaxed);
    std::snprintf(line, sizeof line, "zek_logo_requests_total{route=\"%s\",status=\"%d\"} %llu\n", route.c_str(),
                  status, static_cast<unsigned long long>(count));
    text += line;
    at = next;
  }
  std::snprintf(line, sizeof line,
                "# HELP zek_logo_renders_in_progress Files being drawn now.\n"
                "# TYPE zek_logo_renders_in_progress gauge\n"
                "zek_logo_renders_in_progress %llu\n",
                static_cast<unsigned long long>(rendering_));
  text += line;
  text +=
      "# HELP zek_logo_render_seconds Time taken to draw a file that was not in the cache.\n"
      "# TYPE zek_logo_render_seconds histogram\n";
  std::uint64_t cumulative = 0;
  for (size_t i = 0; i < Buckets.size(); ++i) {
    // Prometheus wants each bucket to include the ones below it: stored counts of 2, 0 and 3 are
    // written as 2, 2 and 5.
    cumulative += renders_[i];
    std::snprintf(line, sizeof line, "zek_logo_render_seconds_bucket{le=\"%g\"} %llu\n", Buckets[i],
                  static_cast<unsigned long long>(cumulative));
    text += line;
  }
  // The +Inf bucket is the count of all renders, which brings in those slower than the last bound.
  std::snprintf(line, sizeof line,
                "zek_logo_render_seconds_bucket{le=\"+Inf\"} %llu\n"
                "zek_logo_render_seconds_sum %.6f\n"
                "zek_logo_render_seconds_count %llu\n",
                static_cast<unsigned long long>(renderCount_), renderSeconds_,
                static_cast<unsigned long long>(renderCount_));
  text += line;
  // These atomics are read one by one while connections come and go, so they need not be of the
  // same instant.
  std::snprintf(line, sizeof line,
                "# HELP zek_logo_connections_open Connections open now.\n"
                "# TYPE zek_logo_connections_open gauge\n"
                "zek_logo_connections_open %lld\n"
                "# HELP zek_logo_connections_slow_closed_total Connections closed because a request's header did "
                "not come whole in time.\n"
                "# TYPE zek_logo_connections_slow_closed_total counter\n"
                "zek_logo_connections_slow_closed_total %llu\n"
                "# HELP zek_logo_connections_refused_total Connections answered 503 because the server held as "
                "many as it takes.\n"
                "# TYPE zek_logo_connections_refused_total counter\n"
                "zek_logo_connections_refused_total %llu\n",
                static_cast<long long>(open_.load()), static_cast<unsigned long long>(slowClosed_.load()),
                static_cast<unsigned long long>(refused_.load()));
  text += line;
  // What the process holds: its resident pages, what the allocator gave the program and
  // has not had back, and what it keeps free without giving it back to the system.
  long resident = 0;
  // The first two numbers of statm are the total and the resident size, in pages. If the file does
  // not open or does not hold both, the resident size is reported as 0.
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    long size = 0;
    if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  // Blocks that malloc maps on their own are counted in hblkhd and not in uordblks, so the sum of
  // the two is what the program has taken.
  const struct mallinfo2 heap = mallinfo2();
  std::snprintf(line, sizeof line,
                "# HELP zek_logo_memory_resident_bytes Memory that the process holds.\n"
                "# TYPE zek_logo_memory_resident_bytes gauge\n"
                "zek_logo_memory_resident_bytes %lld\n"
                "# HELP zek_logo_memory_allocated_bytes Memory that the program has taken from its allocator.\n"
                "# TYPE zek_logo_memory_allocated_bytes gauge\n"
                "zek_logo_memory_allocated_bytes %llu\n"
                "# HELP zek_logo_memory_allocator_free_bytes Memory that the allocator keeps free for the program.\n"
                "# TYPE zek_logo_memory_allocator_free_bytes gauge\n"
                "zek_logo_memory_allocator_free_bytes %llu\n",
                static_cast<long long>(resident) * sysconf(_SC_PAGESIZE),
                static_cast<unsigned long long>(heap.uordblks + heap.hblkhd),
                static_cast<unsigned long long>(heap.fordblks));
  text += line;
  return text;
}

}  // namespace zek

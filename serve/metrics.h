#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace zek {

// The server's counts since it started, in Prometheus' text format: the requests by
// route and status, a histogram of the times that drawing a file took, and the
// connections: open now, closed for a header that did not come in time, refused for the
// server being full.
class Metrics {
 public:
  // A count of the requests of one route and status, kept apart for one event loop so
  // that loops counting at once do not share it; taken once, counted without a lock.
  struct Counter {
    std::atomic<std::uint64_t> Count{0};
    void Add() { Count.fetch_add(1, std::memory_order_relaxed); }
  };
  Counter& RequestCounter(std::string_view route, int status, unsigned shard = 0);
  void CountRequest(std::string_view route, int status, unsigned shard = 0) { RequestCounter(route, status, shard).Add(); }
  void ConnectionOpened() { ++open_; }
  void ConnectionClosed() { --open_; }
  void CountSlowClosed() { ++slowClosed_; }
  void CountRefused() { ++refused_; }
  // A render begins, and ends after `seconds` (also when it failed).
  void CountRenderStart();
  void CountRender(double seconds);
  std::string Text() const;

  // The upper bounds of the render time's buckets, in seconds.
  static constexpr std::array<double, 12> Buckets = {0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                     0.1,   0.25,   0.5,   1,    2.5,   5};

 private:
  std::atomic<std::int64_t> open_{0};
  std::atomic<std::uint64_t> slowClosed_{0};
  std::atomic<std::uint64_t> refused_{0};
  // Routes, statuses and shards, found without making a string of the route.
  struct RouteOrder {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      const int order = std::string_view(std::get<0>(a)).compare(std::string_view(std::get<0>(b)));
      if (order != 0) return order < 0;
      return std::tie(std::get<1>(a), std::get<2>(a)) < std::tie(std::get<1>(b), std::get<2>(b));
    }
  };
  mutable std::mutex mutex_;
  // A node of a map stays where it is: the counters handed out hold.
  std::map<std::tuple<std::string, int, unsigned>, Counter, RouteOrder> requests_;
  std::array<std::uint64_t, Buckets.size()> renders_{};  // each bucket alone, not cumulative
  std::uint64_t renderCount_ = 0;
  std::uint64_t rendering_ = 0;
  double renderSeconds_ = 0;
};

}  // namespace zek

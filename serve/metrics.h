#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace zek {

// The server's counts since it started, in Prometheus' text format: the requests by
// route and status, a histogram of the times that drawing a file took, and the
// connections: open now, closed for a header that did not come in time, refused for the
// server being full.
class Metrics {
 public:
  void CountRequest(std::string_view route, int status);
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
  // Routes and statuses, found without making a string of the route.
  struct RouteOrder {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      const int order = std::string_view(a.first).compare(std::string_view(b.first));
      return order < 0 || (order == 0 && a.second < b.second);
    }
  };
  mutable std::mutex mutex_;
  std::map<std::pair<std::string, int>, std::uint64_t, RouteOrder> requests_;
  std::array<std::uint64_t, Buckets.size()> renders_{};  // each bucket alone, not cumulative
  std::uint64_t renderCount_ = 0;
  std::uint64_t rendering_ = 0;
  double renderSeconds_ = 0;
};

}  // namespace zek

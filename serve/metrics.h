#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace zek {

// The server's counts since it started, in Prometheus' text format: the requests by
// route and status, and a histogram of the times that drawing a file took.
class Metrics {
 public:
  void CountRequest(const std::string& route, int status);
  // A render begins, and ends after `seconds` (also when it failed).
  void CountRenderStart();
  void CountRender(double seconds);
  std::string Text() const;

  // The upper bounds of the render time's buckets, in seconds.
  static constexpr std::array<double, 12> Buckets = {0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                     0.1,   0.25,   0.5,   1,    2.5,   5};

 private:
  mutable std::mutex mutex_;
  std::map<std::pair<std::string, int>, std::uint64_t> requests_;
  std::array<std::uint64_t, Buckets.size()> renders_{};  // each bucket alone, not cumulative
  std::uint64_t renderCount_ = 0;
  std::uint64_t rendering_ = 0;
  double renderSeconds_ = 0;
};

}  // namespace zek

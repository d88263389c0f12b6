// The window's timing on a real display (bench/idle_cpu.sh runs these on a virtual one):
// how many twinkle steps the title menu takes a second and what share of a core that
// costs, and how long the exit animation lasts against the 2060 ms its pauses add up to,
// with the machine quiet and with every core busy. Skipped without a display.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "interactive/program.h"
#include "interactive/title_graphics.h"
#include "base/failure.h"
#include "backends/window_backend.h"

namespace zek {
namespace {

using Clock = std::chrono::steady_clock;

double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Busy loops on every core while it lives.
class CoresBusy {
 public:
  CoresBusy() {
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
      threads_.emplace_back([this] {
        volatile unsigned long sink = 0;
        while (!stop_) sink = sink + 1;
      });
  }
  ~CoresBusy() {
    stop_ = true;
    for (std::thread& t : threads_) t.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

// The graphics screen in a window with the title menu drawn, as the program starts.
struct TitleWindow {
  std::unique_ptr<WindowBackend> backend;
  std::unique_ptr<Services> services;
  ProgramState state;

  explicit TitleWindow(benchmark::State& bench) {
    Result<std::unique_ptr<WindowBackend>> window = WindowBackend::Open();
    if (!window) {
      bench.SkipWithError(("no window: " + window.Message()).c_str());
      return;
    }
    backend = std::move(window).Value();
    services = std::make_unique<Services>(*backend);
    services->SetGraphicsMode();
    DrawTitleGraphics(state, *services);
    ShadeMonogram(*services);
  }
};

// The menu's key loop with no key typed, for three seconds.
void BM_WindowMenuTwinkle(benchmark::State& bench) {
  TitleWindow window(bench);
  if (!window.services) return;
  Services& services = *window.services;
  for (auto _ : bench) {
    const Clock::time_point start = Clock::now();
    const double cpuBefore = ProcessorSeconds();
    long steps = 0;
    while (Clock::now() - start < std::chrono::seconds(3)) {
      SparkleStep(services);
      benchmark::DoNotOptimize(services.InKey());
      ++steps;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    bench.counters["steps_per_s"] = steps / seconds;
    bench.counters["cpu_percent"] = 100 * (ProcessorSeconds() - cpuBefore) / seconds;
  }
}
BENCHMARK(BM_WindowMenuTwinkle)->Iterations(1)->Unit(benchmark::kMillisecond);

// The exit animation from the key to its end; the argument 1 keeps every core busy.
void BM_WindowExitAnimation(benchmark::State& bench) {
  TitleWindow window(bench);
  if (!window.services) return;
  std::unique_ptr<CoresBusy> load;
  if (bench.range(0) == 1) load = std::make_unique<CoresBusy>();
  double worst = 0, total = 0;
  int runs = 0;
  for (auto _ : bench) {
    const Clock::time_point start = Clock::now();
    try {
      ExitAnimation(window.state, *window.services);
    } catch (const ProgramEnd&) {
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    worst = std::max(worst, ms);
    total += ms;
    ++runs;
  }
  constexpr double kPauses = 7 * 50 + 114 * 15;
  bench.counters["mean_ms"] = total / runs;
  bench.counters["worst_ms"] = worst;
  bench.counters["worst_over_percent"] = 100 * (worst - kPauses) / kPauses;
}
BENCHMARK(BM_WindowExitAnimation)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zek

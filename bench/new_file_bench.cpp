// How many new files of one kind the render makes in a second on 1 and on 16 threads at
// once, as the web server makes them for requests that its cache cannot answer: each
// file of another radius (so of other letter sizes and angles), as each keystroke on the
// page asks for. Real time, so that files that wait for each other show as fewer a second.

#include <benchmark/benchmark.h>

#include "logo/render.h"

namespace zek {
namespace {

void BM_NewFile(benchmark::State& bench) {
  const auto format = static_cast<FileFormat>(bench.range(0));
  RenderSettings settings;
  settings.PdfDate = "2023-11-14T22:13:20Z";
  settings.Dpi = 72;
  LogoOptions options = LimitRequest({}).Options;  // the default logo
  long long n = bench.thread_index() * 7919;
  for (auto _ : bench) {
    options.Radius = 2 + static_cast<float>(n++ % 4000) * 0.002f;
    Result<std::string> bytes = RenderLogo(options, format, settings);
    if (!bytes) bench.SkipWithError(bytes.Message().c_str());
    benchmark::DoNotOptimize(bytes);
  }
  bench.SetItemsProcessed(bench.iterations());
  bench.SetLabel(FileNameOf(format));
}
BENCHMARK(BM_NewFile)
    ->Arg(static_cast<int>(FileFormat::Svg))
    ->Arg(static_cast<int>(FileFormat::Pdf))
    ->Arg(static_cast<int>(FileFormat::Pdfx))
    ->Threads(1)
    ->Threads(16)
    ->UseRealTime()
    ->MinTime(1);

}  // namespace
}  // namespace zek

// How long the logo's drawing takes: the whole preview page on the graphics screen, its
// picture written as a PNG file, and each file rendered in memory.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "interactive/generation_page.h"
#include "cli/screen_picture.h"
#include "console/headless_backend.h"
#include "logo/render.h"

namespace zek {
namespace {

LogoOptions Options(float scheme, float radius) {
  LogoOptions o;
  o.Language = LogoLanguage::English;
  o.UpperWording = "KORVALD UNIVERSITY";
  o.LowerWording = "OF FELLAND SCIENCES";
  o.WordingSizeFactor = 0.1666667f;
  o.ColourScheme = scheme == 2 ? LogoColours::Colours : LogoColours::BlackWhite;
  o.Radius = radius;
  o.CentreX = 10.5f;
  o.CentreY = 19;
  return o;
}

void BM_DrawPreviewPage(benchmark::State& bench) {
  HeadlessBackend backend(true, {});
  Services services(backend);
  services.SetGraphicsMode();
  for (auto _ : bench) {
    DrawGenerationPage(Options(2, static_cast<float>(bench.range(0))), services, {});
    benchmark::DoNotOptimize(services.Graphics().Data());
  }
}
BENCHMARK(BM_DrawPreviewPage)->Arg(1)->Arg(5)->Arg(10);

// Writing the preview picture of `make --preview`, to compare with drawing it.
void BM_WritePreviewPng(benchmark::State& bench) {
  HeadlessBackend backend(true, {});
  Services services(backend);
  services.SetGraphicsMode();
  DrawGenerationPage(Options(2, 5), services, {});
  const std::string path = (std::filesystem::temp_directory_path() / "zek-drawing-bench.png").string();
  for (auto _ : bench)
    if (const Result<void> written = WritePng(path, GraphicsImage(services.Graphics())); !written) {
      bench.SkipWithError(written.Message().c_str());
      break;
    }
  std::filesystem::remove(path);
}
BENCHMARK(BM_WritePreviewPng);

void BM_RenderLogo(benchmark::State& bench) {
  const auto format = static_cast<FileFormat>(bench.range(0));
  const RenderSettings settings;
  for (auto _ : bench) {
    Result<std::string> bytes = RenderLogo(Options(2, 5), format, settings);
    if (!bytes) bench.SkipWithError(bytes.Message().c_str());
    benchmark::DoNotOptimize(bytes);
  }
  bench.SetLabel(FileNameOf(format));
}
BENCHMARK(BM_RenderLogo)->DenseRange(0, static_cast<int>(FileFormat::Png));

}  // namespace
}  // namespace zek

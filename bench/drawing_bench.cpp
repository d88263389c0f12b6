// How long the logo's drawing takes: the whole preview page on the graphics screen, its
// picture written as a PNG file, and the whole drawing written into a PostScript file
// with no screen.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "logo/composition.h"
#include "platform/headless_backend.h"
#include "platform/screen_image.h"
#include "postscript/postscript_writer.h"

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
    DrawGenerationPage(Options(2, static_cast<float>(bench.range(0))), services, {}, nullptr);
    benchmark::DoNotOptimize(services.Graphics().Data());
  }
}
BENCHMARK(BM_DrawPreviewPage)->Arg(1)->Arg(5)->Arg(10);

// Writing the preview picture of `make --preview`, to compare with drawing it.
void BM_WritePreviewPng(benchmark::State& bench) {
  HeadlessBackend backend(true, {});
  Services services(backend);
  services.SetGraphicsMode();
  DrawGenerationPage(Options(2, 5), services, {}, nullptr);
  const std::string path = (std::filesystem::temp_directory_path() / "zek-drawing-bench.png").string();
  for (auto _ : bench) WritePng(path, GraphicsImage(services.Graphics()));
  std::filesystem::remove(path);
}
BENCHMARK(BM_WritePreviewPng);

void BM_WriteLogoFile(benchmark::State& bench) {
  HeadlessBackend backend(false, {});
  Services services(backend);
  const std::string path = (std::filesystem::temp_directory_path() / "zek-drawing-bench.PS").string();
  for (auto _ : bench) {
    // Destroyed without being committed, the file leaves nothing behind.
    PostScriptWriter file(TextFileWriter::Create(path));
    DrawGenerationPage(Options(static_cast<float>(bench.range(0)), 5), services, {}, &file);
  }
}
BENCHMARK(BM_WriteLogoFile)->Arg(1)->Arg(2);

}  // namespace
}  // namespace zek

// How long the logo's drawing takes: the whole preview page on the graphics screen, its
// picture written as a PNG file, and the whole drawing written into a PostScript file
// with no screen.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "logo/composition.h"
#include "platform/headless_backend.h"
#include "platform/screen_image.h"
#include "platform/text_file.h"

namespace zek {
namespace {

void SetOptions(ProgramState& state, float scheme, float radius) {
  state.Options.Language = "1";
  state.Options.UpperWording = "KORVALD UNIVERSITY";
  state.Options.LowerWording = "OF FELLAND SCIENCES";
  state.Options.WordingSizeFactor = 0.1666667f;
  state.Options.ColourScheme = scheme;
  state.Options.Radius = radius;
  state.Options.CentreX = 10.5f;
  state.Options.CentreY = 19;
  // Return at the end instead of completing the page, which waits for a key.
  state.Drawing.TitleLogo = 1;
}

void BM_DrawPreviewPage(benchmark::State& bench) {
  HeadlessBackend backend(true, {});
  Services services(backend);
  services.SetGraphicsMode();
  for (auto _ : bench) {
    ProgramState state;
    state.ScreenMode = Services::GraphicsMode;
    SetOptions(state, 2, static_cast<float>(bench.range(0)));
    DrawGenerationPage(state, services);
    benchmark::DoNotOptimize(services.Graphics().Data());
  }
}
BENCHMARK(BM_DrawPreviewPage)->Arg(1)->Arg(5)->Arg(10);

// Writing the preview picture of `make --preview`, to compare with drawing it.
void BM_WritePreviewPng(benchmark::State& bench) {
  HeadlessBackend backend(true, {});
  Services services(backend);
  services.SetGraphicsMode();
  ProgramState state;
  state.ScreenMode = Services::GraphicsMode;
  SetOptions(state, 2, 5);
  DrawGenerationPage(state, services);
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
    ProgramState state;
    SetOptions(state, static_cast<float>(bench.range(0)), 5);
    state.PostScript.File = TextFileWriter::Create(path);
    state.PostScript.OutputDevice = 1;
    DrawGenerationPage(state, services);
    // Destroyed without being committed, the file leaves nothing behind.
    state.PostScript.File.reset();
  }
}
BENCHMARK(BM_WriteLogoFile)->Arg(1)->Arg(2);

}  // namespace
}  // namespace zek

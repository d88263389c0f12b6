#include "app/program.h"

#include <cstdint>

#include "platform/failure.h"

namespace zek {

namespace {

// The counting loop that the speed is measured in; the volatile store keeps the compiler
// from removing it.
void CountTo(std::uint64_t n) {
  volatile std::uint64_t sink = 0;
  for (std::uint64_t i = 1; i <= n; ++i) sink = i;
  (void)sink;
}

}  // namespace

float CalibrateSpeed(Services& services) {
  // The measurement must not straddle midnight, when the clock starts again from 0.
  while (services.Timer() > 86395) services.Wait(100);
  std::uint64_t n = 0;
  for (;;) {
    float t0 = 0, t1 = 0;
    do {
      t0 = services.Timer();
      t1 = services.Timer();
    } while (t0 == t1);
    // The count doubles once past the first step, so that the measurement ends within a
    // few dozen steps on any machine, however fast.
    n = n < 5000 ? n + 5000 : n * 2;
    CountTo(n);
    const float elapsed = services.Timer() - t1;
    if (elapsed >= 0.05f) return static_cast<float>(n) / (elapsed * 1000);
  }
}

void Pause(Services& services, float milliseconds) { services.Wait(milliseconds); }

void ProgramStart(Services& services) {
  ProgramState state;
  for (;;) {
    state = ProgramState{};
    if (services.SetGraphicsMode()) {
      state.ScreenMode = Services::GraphicsMode;
    } else {
      services.SetTextMode();
      state.ScreenMode = Services::TextMode;
    }
    if (state.ScreenMode == Services::TextMode) services.SetTextMode();
    if (state.ScreenMode == Services::GraphicsMode) state.LoopsPerMs = CalibrateSpeed(services);
    SetFrameBlock(state.Drawing.Frame);
    MainMenu(state, services);
  }
}

int RunProgram(Services& services, std::string* failure) {
  try {
    ProgramStart(services);
  } catch (const ProgramEnd& end) {
    return end.status;
  } catch (const FatalError& error) {
    if (failure) *failure = error.what();
    if (services.CursorColumn() != 1) services.PrintLine();
    services.Colour(15, 0);
    services.PrintLine(error.what());
    services.PrintLine("Hit any key to return to system");
    try {
      services.WaitKey();
    } catch (const ProgramEnd&) {
      // A key script that ran out here still ends as the failure it is.
    }
    return 1;
  }
}

}  // namespace zek

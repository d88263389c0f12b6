#pragma once
#include <functional>
#include <memory>

#include "base/result.h"
#include "base/rgba_image.h"
#include "console/backend.h"

// The interactive back ends as two modules, so that a run without a display loads no
// window library, and the program goes on in the terminal when the window's module is
// missing: the window with SDL2 and Xlib (Module::Window), and the terminal with ncursesw
// (Module::Terminal); both play their tones through SDL2's audio. These are the entry
// points of their tables (base/module.h).

namespace zek {

// What a module's entry gives: the back end, or why it cannot start.
using OpenedBackend = Result<std::unique_ptr<Backend>>;

struct WindowEntries {
  // WindowBackend::Open with `icon`; `told` is set when SDL's video driver was chosen on
  // purpose (SDL_VIDEODRIVER), so that the change to the terminal is told.
  OpenedBackend (*Open)(const std::function<Result<RgbaImage>()>& icon, bool& told);
};

struct TerminalEntries {
  // TerminalBackend::Open.
  OpenedBackend (*Open)();
};

}  // namespace zek

#pragma once
#include <functional>
#include <memory>

#include "base/result.h"
#include "base/rgba_image.h"
#include "console/backend.h"

// The interactive back ends as two modules, so that a run without a display loads no
// window library, and the program goes on in the terminal when the window's module is
// missing: the window with SDL2 and Xlib, and the terminal with ncursesw (both play
// their tones through SDL2's audio). Each has one C entry point of the name given here.

namespace zek {

inline constexpr const char* WindowModule = "zek-logo-window.so";
inline constexpr const char* OpenWindowEntry = "zek_open_window";
inline constexpr const char* TerminalModule = "zek-logo-terminal.so";
inline constexpr const char* OpenTerminalEntry = "zek_open_terminal";

// What a module's entry gives: the back end, or why it cannot start.
using OpenedBackend = Result<std::unique_ptr<Backend>>;

}  // namespace zek

// WindowBackend::Open with `icon` into `opened`; `told` is set when SDL's video driver was
// chosen on purpose (SDL_VIDEODRIVER), so that the change to the terminal is told.
extern "C" void zek_open_window(const std::function<zek::RgbaImage()>* icon, zek::OpenedBackend* opened, bool* told);
// TerminalBackend::Open into `opened`.
extern "C" void zek_open_terminal(zek::OpenedBackend* opened);

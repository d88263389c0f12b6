#include "backends/interactive.h"

#include <unistd.h>

#include <cstdio>
#include <utility>

#include "backends/terminal_backend.h"
#include "backends/window_backend.h"

namespace zek {

Result<std::unique_ptr<Backend>> OpenInteractiveBackend(bool textOnly, const std::function<RgbaImage()>& windowIcon) {
  if (!textOnly) {
    Result<std::unique_ptr<WindowBackend>> window = WindowBackend::Open(windowIcon);
    if (window) return std::unique_ptr<Backend>(std::move(window).Value());
    // That driver was set on purpose, so the change to the terminal is told, not silent.
    if (WindowBackend::DriverShowsNoWindow())
      std::fprintf(stderr, "zek-logo: %s; using the terminal\n", window.Message().c_str());
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    return Fault{textOnly ? "--text needs a terminal, and standard input/output are not a terminal"
                          : "no display (DISPLAY/WAYLAND_DISPLAY unset or not reachable) and standard input/output "
                            "are not a terminal"};
  }
  Result<std::unique_ptr<TerminalBackend>> terminal = TerminalBackend::Open();
  if (!terminal) return terminal.Failure();
  return std::unique_ptr<Backend>(std::move(terminal).Value());
}

}  // namespace zek

// The module's entry point, which the program finds by this name when it loads the
// module: OpenInteractiveBackend into `opened`.
extern "C" void zek_open_interactive_backend(bool textOnly, const std::function<zek::RgbaImage()>* windowIcon,
                                             zek::Result<std::unique_ptr<zek::Backend>>* opened) {
  *opened = zek::OpenInteractiveBackend(textOnly, *windowIcon);
}

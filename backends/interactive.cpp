#include "backends/interactive.h"

#include <unistd.h>

#include <cstdio>

#include "backends/terminal_backend.h"
#include "backends/window_backend.h"

namespace zek {

std::unique_ptr<Backend> OpenInteractiveBackend(bool textOnly, const std::function<RgbaImage()>& windowIcon,
                                                std::string& reason) {
  if (!textOnly) {
    std::string windowReason;
    if (std::unique_ptr<Backend> window = WindowBackend::Open(windowReason, windowIcon)) return window;
    // That driver was set on purpose, so the change to the terminal is told, not silent.
    if (WindowBackend::DriverShowsNoWindow())
      std::fprintf(stderr, "zek-logo: %s; using the terminal\n", windowReason.c_str());
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    reason = textOnly ? "--text needs a terminal, and standard input/output are not a terminal"
                      : "no display (DISPLAY/WAYLAND_DISPLAY unset or not reachable) and standard input/output "
                        "are not a terminal";
    return nullptr;
  }
  return TerminalBackend::Open(reason);
}

}  // namespace zek

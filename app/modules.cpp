/*
 * Finds each module's entry function at run time, casts its address to the declared function's
 * type and calls it. An interactive run tries the window first and falls through to the terminal;
 * the server has no fallback.
 */
#include "app/modules.h"

#include <unistd.h>

#include <cstdio>

#include "backends/modules.h"
#include "base/module.h"

namespace zek {

Result<std::unique_ptr<Backend>> LoadInteractiveBackend(bool textOnly, const std::function<RgbaImage()>& windowIcon) {
  if (!textOnly) {
    if (const Result<void*> entry = ModuleEntry(WindowModule, OpenWindowEntry); !entry) {
      std::fprintf(stderr, "zek-logo: %s; using the terminal\n", entry.Message().c_str());
    } else {
      // Starts as a fault, so an entry that leaves it untouched counts as no window; the terminal
      // then follows, silently unless `told` was set.
      OpenedBackend window = Fault{"the module gave no window"};
      bool told = false;
      reinterpret_cast<decltype(&zek_open_window)>(*entry)(&windowIcon, &window, &told);
      if (window) return window;
      // That driver was set on purpose, so the change to the terminal is told, not silent.
      if (told) std::fprintf(stderr, "zek-logo: %s; using the terminal\n", window.Message().c_str());
    }
  }
  // With either one redirected, the run ends here, before the terminal module is looked up.
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    return Fault{textOnly ? "--text needs a terminal, and standard input/output are not a terminal"
                          : "no display (DISPLAY/WAYLAND_DISPLAY unset or not reachable) and standard input/output "
                            "are not a terminal"};
  }
  const Result<void*> entry = ModuleEntry(TerminalModule, OpenTerminalEntry);
  if (!entry) return entry.Failure();
  OpenedBackend terminal = Fault{"the module gave no terminal"};
  reinterpret_cast<decltype(&zek_open_terminal)>(*entry)(&terminal);
  return terminal;
}

Result<int> RunServerModule(const ServerSettings& settings) {
  const Result<void*> entry = ModuleEntry(ServeModule, RunServerEntry);
  if (!entry) return entry.Failure();
  // The compiler cannot check the looked-up address against this type, so the module's function
  // must match the declaration.
  return reinterpret_cast<decltype(&zek_run_server)>(*entry)(&settings);
}

}  // namespace zek

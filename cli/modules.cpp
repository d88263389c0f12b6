#include "cli/modules.h"

#include <unistd.h>

#include <cstdio>

#include "backends/modules.h"
#include "base/module.h"
#include "serve/module_entry.h"

namespace zek {

namespace {

// Why the interactive program cannot start: a module of another build is told as it is,
// anything else as what stops the start.
Fault CannotStart(const Fault& fault) {
  if (fault.Kind == FaultKind::ForeignModule) return fault;
  return Fault{"cannot start: " + fault.Message};
}

}  // namespace

Result<std::unique_ptr<Backend>> LoadInteractiveBackend(bool textOnly, const std::function<Result<RgbaImage>()>& windowIcon) {
  if (!textOnly) {
    if (const Result<const WindowEntries*> window = LoadModuleEntries<WindowEntries>(Module::Window); !window) {
      // Another build's module is a broken install, which the terminal would only hide.
      if (window.Failure().Kind == FaultKind::ForeignModule) return window.Failure();
      std::fprintf(stderr, "zek-logo: %s; using the terminal\n", window.Message().c_str());
    } else {
      bool told = false;
      OpenedBackend opened = (*window)->Open(windowIcon, told);
      if (opened) return opened;
      // That driver was set on purpose, so the change to the terminal is told, not silent.
      if (told) std::fprintf(stderr, "zek-logo: %s; using the terminal\n", opened.Message().c_str());
    }
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    return Fault{textOnly ? "cannot start: --text needs a terminal, and standard input/output are not a terminal"
                          : "cannot start: no display (DISPLAY/WAYLAND_DISPLAY unset or not reachable) and standard "
                            "input/output are not a terminal"};
  }
  const Result<const TerminalEntries*> terminal = LoadModuleEntries<TerminalEntries>(Module::Terminal);
  if (!terminal) return CannotStart(terminal.Failure());
  OpenedBackend opened = (*terminal)->Open();
  if (!opened) return CannotStart(opened.Failure());
  return opened;
}

Result<int> RunServerModule(const ServerSettings& settings) {
  const Result<const ServeEntries*> serve = LoadModuleEntries<ServeEntries>(Module::Serve);
  if (!serve) return serve.Failure();
  return (*serve)->Run(settings);
}

}  // namespace zek

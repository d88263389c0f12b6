/*
 * Hands the caller an opened terminal back end, or the reason there is none.
 */
#include <utility>

#include "backends/modules.h"
#include "backends/terminal_backend.h"

void zek_open_terminal(zek::OpenedBackend* opened) {
  zek::Result<std::unique_ptr<zek::TerminalBackend>> terminal = zek::TerminalBackend::Open();
  // Moved out, since a unique_ptr cannot be copied.
  if (terminal)
    *opened = std::unique_ptr<zek::Backend>(std::move(terminal).Value());
  else
    *opened = terminal.Failure();
}

/*
 * Hands out, through zek_module, a table whose entry opens the terminal back end or passes on the
 * failure.
 */
#include <utility>

#include "backends/modules.h"
#include "backends/terminal_backend.h"
#include "base/module.h"

namespace {

zek::OpenedBackend Open() {
  zek::Result<std::unique_ptr<zek::TerminalBackend>> terminal = zek::TerminalBackend::Open();
  if (!terminal) return terminal.Failure();
  return std::unique_ptr<zek::Backend>(std::move(terminal).Value());
}

constexpr zek::TerminalEntries kEntries{Open};

}  // namespace

const zek_module_table* zek_module() {
  // Static, so that the pointer returned stays valid after the call.
  static const zek_module_table table = zek::ModuleTableOf(zek::Module::Terminal, &kEntries);
  return &table;
}

/*
 * Publishes a module table whose entry opens the desktop window and hands it on as a plain
 * Backend, or gives the failure.
 */
#include <utility>

#include "backends/modules.h"
#include "backends/window_backend.h"
#include "base/module.h"

namespace {

zek::OpenedBackend Open(const std::function<zek::Result<zek::RgbaImage>()>& icon, bool& told) {
  zek::Result<std::unique_ptr<zek::WindowBackend>> window = zek::WindowBackend::Open(icon);
  // True only when opening failed under a driver that draws nowhere; a window that opened sets it
  // to false.
  told = !window && zek::WindowBackend::DriverShowsNoWindow();
  if (!window) return window.Failure();
  return std::unique_ptr<zek::Backend>(std::move(window).Value());
}

constexpr zek::WindowEntries kEntries{Open};

}  // namespace

const zek_module_table* zek_module() {
  static const zek_module_table table = zek::ModuleTableOf(zek::Module::Window, &kEntries);
  return &table;
}

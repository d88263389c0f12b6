/*
 * Opens the window backend and hands it, or the reason it failed, back through `opened`.
 */
#include <utility>

#include "backends/modules.h"
#include "backends/window_backend.h"

// `icon` must not be null, but the function it points to may be empty.
void zek_open_window(const std::function<zek::RgbaImage()>* icon, zek::OpenedBackend* opened, bool* told) {
  zek::Result<std::unique_ptr<zek::WindowBackend>> window = zek::WindowBackend::Open(*icon);
  *told = !window && zek::WindowBackend::DriverShowsNoWindow();
  if (window)
    *opened = std::unique_ptr<zek::Backend>(std::move(window).Value());
  else
    *opened = window.Failure();
}

/*
 * Filters one X error ahead of the handler that was installed before.
 */
#include "backends/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace zek {

namespace {

XErrorHandler replaced = nullptr;

int HandleXError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return replaced ? replaced(display, error) : 0;
}

}  // namespace

void IgnoreMessagesToDestroyedWindows() {
  // Runs once: a second XSetErrorHandler call could store HandleXError in `replaced`, and it would
  // then call itself without end.
  static const bool installed = [] {
    replaced = XSetErrorHandler(HandleXError);
    return true;
  }();
  static_cast<void>(installed);
}

}  // namespace zek

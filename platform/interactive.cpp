/*
 * Opens nothing: every call sets the reason and returns null.
 */
#include "platform/interactive.h"

namespace zek {

std::unique_ptr<Backend> OpenInteractiveBackend(bool, std::string& reason) {
  reason = "this build has no window or terminal display yet; use --headless";
  return nullptr;
}

}  // namespace zek

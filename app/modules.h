#pragma once
#include <functional>
#include <memory>
#include <string>

#include "base/result.h"
#include "base/rgba_image.h"
#include "console/backend.h"

namespace zek {

// Parts of the program whose libraries most runs never use are modules of its own,
// shared objects that it loads only for a run that needs them, so that every other run
// (`make`, --version, --headless) starts without those libraries. A module is found
// beside the program (in the build tree), else in ../lib/zek-logo from the program's
// folder (installed), and stays loaded until the program ends.

// The name of the interactive back ends' module (the window with SDL2 and X11, the
// terminal with ncursesw, and their sound).
inline constexpr const char* InteractiveModule = "zek-logo-interactive.so";

// OpenInteractiveBackend (backends/interactive.h) from its module: the reason when the
// module cannot be loaded or neither back end can start.
Result<std::unique_ptr<Backend>> LoadInteractiveBackend(bool textOnly, const std::function<RgbaImage()>& windowIcon);

}  // namespace zek

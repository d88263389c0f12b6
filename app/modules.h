#pragma once
#include <functional>
#include <memory>

#include "base/result.h"
#include "base/rgba_image.h"
#include "console/backend.h"
#include "serve/server.h"

namespace zek {

// The modules of the shell (base/module.h has how modules are found and loaded).

// The name of the interactive back ends' module (the window with SDL2 and X11, the
// terminal with ncursesw, and their sound).
inline constexpr const char* InteractiveModule = "zek-logo-interactive.so";

// OpenInteractiveBackend (backends/interactive.h) from its module: the reason when the
// module cannot be loaded or neither back end can start.
Result<std::unique_ptr<Backend>> LoadInteractiveBackend(bool textOnly, const std::function<RgbaImage()>& windowIcon);

// RunServer (serve/server.h) from its module: the server's status, or the reason when the
// module cannot be loaded.
Result<int> RunServerModule(const ServerSettings& settings);

}  // namespace zek

#pragma once
#include <functional>
#include <memory>

#include "base/result.h"
#include "base/rgba_image.h"
#include "console/backend.h"
#include "serve/server.h"

namespace zek {

// The modules of the shell (base/module.h has how modules are found and loaded).

// The back end of an interactive run, from the modules of backends/modules.h: the window
// unless `textOnly`, else (or when it cannot open, or its module is missing, which is
// told on standard error) the terminal when standard input and output are one; the reason
// when neither can start ("cannot start: ..."), or when a module belongs to another build.
Result<std::unique_ptr<Backend>> LoadInteractiveBackend(bool textOnly, const std::function<Result<RgbaImage>()>& windowIcon);

// RunServer (serve/server.h) from its module: the server's status, or the reason when the
// module cannot be loaded.
Result<int> RunServerModule(const ServerSettings& settings);

}  // namespace zek

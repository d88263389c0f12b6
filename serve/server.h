#pragma once
#include "serve/server_settings.h"

namespace zek {

// Serves the page and the files until SIGTERM or SIGINT, then finishes the requests in
// flight (for at most 10 seconds). Gives the exit status: 0, or 1 when it cannot listen.
int RunServer(const ServerSettings& settings);

}  // namespace zek

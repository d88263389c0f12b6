#pragma once
#include "serve/server.h"

namespace zek {

// The server as the module that alone links the HTTP library and libzip
// (Module::Serve), loaded by `zek-logo serve` only; the entry points of its table
// (base/module.h).
struct ServeEntries {
  // RunServer: the server's exit status.
  int (*Run)(const ServerSettings& settings);
};

}  // namespace zek

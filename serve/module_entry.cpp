/*
 * Gives the loader one static table, built at the first call, leading to RunServer.
 */
#include "serve/module_entry.h"

#include "base/module.h"

namespace {

constexpr zek::ServeEntries kEntries{zek::RunServer};

}  // namespace

const zek_module_table* zek_module() {
  static const zek_module_table table = zek::ModuleTableOf(zek::Module::Serve, &kEntries);
  return &table;
}

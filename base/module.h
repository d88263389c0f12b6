#pragma once
#include <string>

#include "base/result.h"

namespace zek {

// Parts of the program whose libraries most runs never use are modules of its own,
// shared objects that it loads only for a run that needs them, so that every other run
// (`make` of the PostScript files, --version, --headless) starts without those libraries.
// A module is found beside the program (in the build tree, the tests and benchmarks
// too), else in ../lib/zek-logo from the program's folder (installed), and stays loaded
// until the program ends.
//
// Each module has one entry point, a C function of the name given; what it gives and
// takes is the module's interface, compiled into the program and the module from the
// same headers.

// The address of the entry point `symbol` of the module `name` ("zek-logo-cairo.so"), or
// the reason, naming the module, why it cannot be loaded.
Result<void*> ModuleEntry(const char* name, const char* symbol);

// The table of entry points that the module's entry `symbol`, a `const Table* symbol()`,
// gives.
template <typename Table>
Result<const Table*> ModuleTable(const char* name, const char* symbol) {
  const Result<void*> entry = ModuleEntry(name, symbol);
  if (!entry) return entry.Failure();
  return reinterpret_cast<const Table* (*)()>(*entry)();
}

}  // namespace zek

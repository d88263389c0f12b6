#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "base/result.h"

// The contract between the program and its modules, in plain C: a module exports one
// entry, zek_module, that gives this table. Its first field is the version of the
// contract, so that a module of another version is known as such before anything more is
// read; then the build of the program that the module was built with, its own name, and
// its entry points, the table that its interface header declares (backends/modules.h,
// vector/vector_files.h, cairo/cairo_files.h, printfile/print_file.h, serve/module_entry.h, zip/zip_module.h). Those entry points
// pass the program's own types; the loader hands them out only when the module belongs
// to this very build, compiled from the same headers by the same compiler.
extern "C" {
struct zek_module_table {
  std::uint32_t interface_version;
  const char* build;
  const char* name;
  const void* entries;
};
const struct zek_module_table* zek_module(void);
}

namespace zek {

// Parts of the program whose libraries most runs never use are modules of its own,
// shared objects that it loads only for a run that needs them, so that every other run
// (`make` of the PostScript files, --version, --headless) starts without those libraries.
// A module is found beside the program (in the build tree, the tests and benchmarks
// too), else in ../lib/zek-logo from the program's folder (installed), and stays loaded
// until the program ends.

// Raised whenever the contract's table or any module's interface changes shape.
inline constexpr std::uint32_t ModuleInterfaceVersion = 2;

// Every module of the program, and the file that holds it.
enum class Module { Window, Terminal, Vector, Cairo, PrintFile, Serve, Zip };
inline constexpr std::array<const char*, 7> ModuleFileNames = {
    "zek-logo-window.so", "zek-logo-terminal.so",   "zek-logo-vector.so", "zek-logo-cairo.so",
    "zek-logo-print-file.so", "zek-logo-serve.so", "zek-logo-zip.so"};
inline const char* ModuleFileName(Module module) { return ModuleFileNames[static_cast<std::size_t>(module)]; }

// The build that the program and its modules belong to: the version, the compiler and
// its settings, and a digest of the program's headers.
const char* BuildIdentity();

// What a module's entry gives: the table of `module` with `entries`, of this build.
zek_module_table ModuleTableOf(Module module, const void* entries);

// The entry points of `module`, loaded once per module and checked to be of this build;
// or the reason, naming the module, why it cannot be used: it is not there, it cannot be
// loaded as it is, or it is another build's, a fault of the kind ForeignModule, which the
// program must not fall back from (it is a broken install).
Result<const void*> LoadModule(Module module);

template <typename Entries>
Result<const Entries*> LoadModuleEntries(Module module) {
  const Result<const void*> entries = LoadModule(module);
  if (!entries) return entries.Failure();
  return static_cast<const Entries*>(*entries);
}

}  // namespace zek

// The program's modules in the static site: there is no loading there, the modules that the
// browser can run are linked into the one WebAssembly file, each entry under a name of its
// own (site/CMakeLists.txt), and this takes the place of the loader (base/module.cpp).
#include "base/module.h"

extern "C" {
const zek_module_table* zek_module_zip(void);
const zek_module_table* zek_module_vector(void);
const zek_module_table* zek_module_cairo(void);
const zek_module_table* zek_module_print_file(void);
}

namespace zek {

Result<const void*> LoadModule(Module module) {
  const zek_module_table* table = nullptr;
  switch (module) {
    case Module::Zip: table = zek_module_zip(); break;
    case Module::Vector: table = zek_module_vector(); break;
    case Module::Cairo: table = zek_module_cairo(); break;
    case Module::PrintFile: table = zek_module_print_file(); break;
    case Module::Window:
    case Module::Terminal:
    case Module::Serve: break;
  }
  if (!table) return Fault{std::string("the module ") + ModuleFileName(module) + " is not part of the web page"};
  return table->entries;
}

}  // namespace zek

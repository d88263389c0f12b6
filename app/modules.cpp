#include "app/modules.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace zek {

namespace {

// The folder of the running program, with a slash at the end; "" when unknown.
std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  const std::string program(path, static_cast<size_t>(length));
  return program.substr(0, program.rfind('/') + 1);
}

// The entry point `symbol` of the module `name`; null with the reason when the module
// or the entry point cannot be found.
void* ModuleEntry(const char* name, const char* symbol, std::string& reason) {
  const std::string folder = ProgramFolder();
  std::string tried;
  for (const std::string& path : {folder + name, folder + "../lib/zek-logo/" + name}) {
    if (access(path.c_str(), F_OK) != 0) {
      tried += (tried.empty() ? "" : ", ") + path;
      continue;
    }
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      reason = std::string("cannot load the module ") + name + ": " + dlerror();
      return nullptr;
    }
    if (void* entry = dlsym(module, symbol)) return entry;
    reason = std::string("the module ") + path + " has no " + symbol;
    return nullptr;
  }
  reason = std::string("the module ") + name + " is missing (looked for " + tried + ")";
  return nullptr;
}

}  // namespace

Result<std::unique_ptr<Backend>> LoadInteractiveBackend(bool textOnly, const std::function<RgbaImage()>& windowIcon) {
  using Open = void (*)(bool, const std::function<RgbaImage()>*, Result<std::unique_ptr<Backend>>*);
  std::string reason;
  void* entry = ModuleEntry(InteractiveModule, "zek_open_interactive_backend", reason);
  if (!entry) return Fault{reason};
  Result<std::unique_ptr<Backend>> opened = Fault{"the module gave no back end"};
  reinterpret_cast<Open>(entry)(textOnly, &windowIcon, &opened);
  return opened;
}

}  // namespace zek

#include "base/module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <mutex>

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

}  // namespace

Result<void*> ModuleEntry(const char* name, const char* symbol) {
  // dlerror's text is the calling thread's, but its buffer is shared with any other
  // thread that loads at the same moment.
  static std::mutex loading;
  const std::lock_guard<std::mutex> held(loading);
  const std::string folder = ProgramFolder();
  std::string tried;
  for (const std::string& path : {folder + name, folder + "../lib/zek-logo/" + name}) {
    if (access(path.c_str(), F_OK) != 0) {
      tried += (tried.empty() ? "" : ", ") + path;
      continue;
    }
    // Bound lazily: of the many functions of the libraries a module brings, a run calls few.
    void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!module) {
      const char* why = dlerror();
      return Fault{std::string("cannot load the module ") + name + ": " + (why ? why : "unknown reason")};
    }
    if (void* entry = dlsym(module, symbol)) return entry;
    return Fault{std::string("the module ") + path + " has no " + symbol};
  }
  return Fault{std::string("the module ") + name + " is missing (looked for " + tried + ")"};
}

}  // namespace zek

#include "base/module.h"
#include "build_identity.h"

// Apart from the loader, so that a module's entry, which gives the table, links this
// alone of base/module.h.

namespace zek {

const char* BuildIdentity() { return ZEK_BUILD_IDENTITY; }

zek_module_table ModuleTableOf(Module module, const void* entries) {
  return {ModuleInterfaceVersion, BuildIdentity(), ModuleFileName(module), entries};
}

}  // namespace zek

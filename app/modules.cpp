#include "app/modules.h"

#include "base/module.h"

namespace zek {

Result<std::unique_ptr<Backend>> LoadInteractiveBackend(bool textOnly, const std::function<RgbaImage()>& windowIcon) {
  using Open = void (*)(bool, const std::function<RgbaImage()>*, Result<std::unique_ptr<Backend>>*);
  const Result<void*> entry = ModuleEntry(InteractiveModule, "zek_open_interactive_backend");
  if (!entry) return entry.Failure();
  Result<std::unique_ptr<Backend>> opened = Fault{"the module gave no back end"};
  reinterpret_cast<Open>(*entry)(textOnly, &windowIcon, &opened);
  return opened;
}

Result<int> RunServerModule(const ServerSettings& settings) {
  const Result<void*> entry = ModuleEntry(ServeModule, RunServerEntry);
  if (!entry) return entry.Failure();
  return reinterpret_cast<int (*)(const ServerSettings*)>(*entry)(&settings);
}

}  // namespace zek

#include "zip/zip_module.h"

#include "base/failure.h"
#include "base/module.h"

namespace zek {
namespace {

// No exception crosses the module's edge: too little memory is the archive's reason too.
Result<std::string> Archive(std::span<const ZipMember> members, std::int64_t modified) {
  return FaultOfFailure([&] { return ZipArchive(members, modified); });
}

constexpr ZipFiles kZipFiles{Archive};

}  // namespace
}  // namespace zek

const zek_module_table* zek_module() {
  static const zek_module_table table = zek::ModuleTableOf(zek::Module::Zip, &zek::kZipFiles);
  return &table;
}

#include "zip/zip_module.h"

#include <new>

#include "base/module.h"

namespace zek {
namespace {

// No exception crosses the module's edge: too little memory is the archive's reason too.
Result<std::string> Archive(std::span<const ZipMember> members, std::int64_t modified) {
  try {
    return ZipArchive(members, modified);
  } catch (const std::bad_alloc&) {
    return Fault{"out of memory"};
  }
}

constexpr ZipFiles kZipFiles{Archive};

}  // namespace
}  // namespace zek

const zek_module_table* zek_module() {
  static const zek_module_table table = zek::ModuleTableOf(zek::Module::Zip, &zek::kZipFiles);
  return &table;
}

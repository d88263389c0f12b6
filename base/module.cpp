#include "base/module.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <vector>

#include "base/unique_fd.h"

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

// Reads `size` bytes at `offset`; false unless all of them are there.
bool ReadAt(int fd, void* into, size_t size, off_t offset) {
  auto* bytes = static_cast<char*>(into);
  while (size > 0) {
    const ssize_t got = pread(fd, bytes, size, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got, size -= static_cast<size_t>(got), offset += got;
  }
  return true;
}

// Why the file at `path` cannot be a whole shared object of this program's kind: the
// loader maps its segments as its header gives them, and a file cut short (an install
// that stopped half way, a full disk) would end the program by SIGBUS the moment the
// missing part is touched.
Result<void> CheckWholeObject(const std::string& path) {
  const UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat file {};
  if (!fd || fstat(fd.Get(), &file) != 0) return Fault{std::strerror(errno)};
  if (!S_ISREG(file.st_mode)) return Fault{"not a regular file"};
  // The ELF types of this program's own word size.
  ElfW(Ehdr) header{};
  if (!ReadAt(fd.Get(), &header, sizeof header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) || header.e_type != ET_DYN ||
      header.e_phentsize != sizeof(ElfW(Phdr)))
    return Fault{"the file is not a shared object"};
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  if (!ReadAt(fd.Get(), segments.data(), segments.size() * sizeof(ElfW(Phdr)), static_cast<off_t>(header.e_phoff)))
    return Fault{"the file is cut short"};
  const auto size = static_cast<ElfW(Off)>(file.st_size);
  for (const ElfW(Phdr)& segment : segments)
    if (segment.p_type == PT_LOAD && (segment.p_offset > size || segment.p_filesz > size - segment.p_offset))
      return Fault{"the file is cut short"};
  return {};
}

// Loads the module `name` and reads its table, or says why it cannot be used.
Result<const void*> Load(const char* name) {
  const std::string folder = ProgramFolder();
  std::string tried;
  for (const std::string& path : {folder + name, folder + "../lib/zek-logo/" + name}) {
    if (access(path.c_str(), F_OK) != 0) {
      tried += (tried.empty() ? "" : ", ") + path;
      continue;
    }
    if (const Result<void> whole = CheckWholeObject(path); !whole)
      return Fault{std::string("cannot load the module ") + path + ": " + whole.Message()};
    // Bound lazily: of the many functions of the libraries a module brings, a run calls few.
    void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!module) {
      const char* why = dlerror();
      return Fault{std::string("cannot load the module ") + name + ": " + (why ? why : "unknown reason")};
    }
    // A module of an earlier build may have no such entry, or a table of another shape:
    // only the version, the first field, is read before it is known to be this one.
    const auto entry = reinterpret_cast<decltype(&zek_module)>(dlsym(module, "zek_module"));
    const zek_module_table* table = entry ? entry() : nullptr;
    if (!table || table->interface_version != ModuleInterfaceVersion || !table->build ||
        std::strcmp(table->build, BuildIdentity()) != 0) {
      return Fault{std::string("the module ") + name + " belongs to another build of zek-logo; reinstall it",
                   FaultKind::ForeignModule};
    }
    if (!table->name || std::strcmp(table->name, name) != 0 || !table->entries)
      return Fault{std::string("cannot load the module ") + path + ": it is " +
                   (table->name ? table->name : "another module")};
    return table->entries;
  }
  return Fault{std::string("the module ") + name + " is missing (looked for " + tried + ")"};
}

}  // namespace

Result<const void*> LoadModule(Module module) {
  struct Loaded {
    Result<const void*> entries = Fault{};
    bool tried = false;
  };
  // Each module is loaded once, by whichever thread first needs it; dlerror's text is the
  // calling thread's, but its buffer is shared with any other thread that loads at the
  // same moment.
  static std::mutex loading;
  static std::array<Loaded, ModuleFileNames.size()> modules;
  const std::lock_guard<std::mutex> held(loading);
  Loaded& loaded = modules[static_cast<size_t>(module)];
  if (!loaded.tried) {
    loaded.entries = Load(ModuleFileName(module));
    loaded.tried = true;
  }
  return loaded.entries;
}

}  // namespace zek

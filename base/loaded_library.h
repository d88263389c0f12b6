#pragma once
#include <dlfcn.h>

namespace zek {

// A library that the program loads the first time a run needs it, not with the program,
// whose loading (and that of the libraries it needs) would cost every other run: its
// functions gathered in a struct of pointers, one for each function of it that the
// program calls, declared with ZEK_LIBRARY_POINTER and found with ZEK_LIBRARY_FIND:
//
//   #define ZEK_FC_FUNCTIONS(X) X(FcInit) X(FcFontList)
//   struct Fontconfig { ZEK_FC_FUNCTIONS(ZEK_LIBRARY_POINTER) };
//   const Fontconfig* fc = LoadedLibrary<Fontconfig>("libfontconfig.so.1",
//       [](void* library, Fontconfig& functions) { return true ZEK_FC_FUNCTIONS(ZEK_LIBRARY_FIND); });
//
// LoadedLibrary loads it once for each struct and keeps it for the run; it gives null when
// the library or any of its functions cannot be found. Any thread may ask.
//
// The browser's build (Emscripten) has no loading: its libraries are linked into the one
// WebAssembly file, and the functions are those linked in.
#define ZEK_LIBRARY_POINTER(name) decltype(&::name) name = nullptr;
#if defined(__EMSCRIPTEN__)
#define ZEK_LIBRARY_FIND(name) &&((void)library, (functions.name = &::name) != nullptr)
#else
#define ZEK_LIBRARY_FIND(name) &&::zek::FoundFunction(library, #name, functions.name)
#endif

template <typename Function>
bool FoundFunction(void* library, const char* name, Function*& function) {
  function = reinterpret_cast<Function*>(dlsym(library, name));
  return function != nullptr;
}

template <typename Functions, typename Find>
const Functions* LoadedLibrary(const char* soname, const Find& find) {
  static const Functions* const loaded = [soname, &find]() -> const Functions* {
#if defined(__EMSCRIPTEN__)
    (void)soname;
    void* library = nullptr;
#else
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
#endif
    static Functions functions;
    return find(library, functions) ? &functions : nullptr;
  }();
  return loaded;
}

}  // namespace zek

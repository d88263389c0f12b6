#include "fonts/font_files.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <map>
#include <mutex>

#include "base/failure.h"
#include "base/loaded_library.h"
#include "base/regular_file.h"
#include "fonts/font_faces.h"

namespace zek {

namespace {

// The fonts of fonts-urw-base35 by the PostScript names they stand in for.
struct FontFile {
  const char* postScriptName;  // as fontconfig knows the twin
  const char* debianFile;
};

FontFile FontFileOf(Font font) {
  switch (font) {
    case Font::TimesRoman: return {"NimbusRoman-Regular", "NimbusRoman-Regular.otf"};
    case Font::Helvetica: return {"NimbusSans-Regular", "NimbusSans-Regular.otf"};
    case Font::HelveticaOblique: return {"NimbusSans-Italic", "NimbusSans-Italic.otf"};
    case Font::HelveticaBold: return {"NimbusSans-Bold", "NimbusSans-Bold.otf"};
    case Font::HelveticaBoldOblique: return {"NimbusSans-BoldItalic", "NimbusSans-BoldItalic.otf"};
    case Font::Courier: return {"NimbusMonoPS-Regular", "NimbusMonoPS-Regular.otf"};
    case Font::CourierOblique: return {"NimbusMonoPS-Italic", "NimbusMonoPS-Italic.otf"};
    case Font::CourierBold: return {"NimbusMonoPS-Bold", "NimbusMonoPS-Bold.otf"};
    case Font::CourierBoldOblique: return {"NimbusMonoPS-BoldItalic", "NimbusMonoPS-BoldItalic.otf"};
  }
  return {"NimbusSans-Bold", "NimbusSans-Bold.otf"};
}

// fontconfig's functions that the search for a font uses.
#define ZEK_FONTCONFIG_FUNCTIONS(X)                                                                        \
  X(FcInit) X(FcPatternCreate) X(FcPatternAddString) X(FcObjectSetBuild) X(FcFontList) X(FcPatternGetString) \
  X(FcFontSetDestroy) X(FcObjectSetDestroy) X(FcPatternDestroy)

struct Fontconfig {
  ZEK_FONTCONFIG_FUNCTIONS(ZEK_LIBRARY_POINTER)
};

// fontconfig, loaded the first time a font is not where Debian puts it, and kept; null
// when it cannot be loaded. Most runs never need it, and loading it (with its XML parser)
// would cost each of them more than making its file.
const Fontconfig* LoadedFontconfig() {
  return LoadedLibrary<Fontconfig>("libfontconfig.so.1", [](void* library, Fontconfig& functions) {
    return true ZEK_FONTCONFIG_FUNCTIONS(ZEK_LIBRARY_FIND);
  });
}

// The font's file: where Debian puts it, else the one fontconfig lists under the twin's
// PostScript name (a copy installed elsewhere). The Debian path comes first because it
// is exact and costs nothing, where starting fontconfig costs milliseconds.
std::string FindFontFile(const FontFile& wanted) {
  const std::string debian = std::string("/usr/share/fonts/opentype/urw-base35/") + wanted.debianFile;
  if (access(debian.c_str(), R_OK) == 0) return debian;
  std::string found;
  if (const Fontconfig* fc = LoadedFontconfig(); fc && fc->FcInit()) {
    FcPattern* pattern = fc->FcPatternCreate();
    fc->FcPatternAddString(pattern, FC_POSTSCRIPT_NAME, reinterpret_cast<const FcChar8*>(wanted.postScriptName));
    FcObjectSet* objects = fc->FcObjectSetBuild(FC_FILE, nullptr);
    if (FcFontSet* fonts = fc->FcFontList(nullptr, pattern, objects)) {
      FcChar8* file = nullptr;
      if (fonts->nfont > 0 && fc->FcPatternGetString(fonts->fonts[0], FC_FILE, 0, &file) == FcResultMatch)
        found = reinterpret_cast<const char*>(file);
      fc->FcFontSetDestroy(fonts);
    }
    fc->FcObjectSetDestroy(objects);
    fc->FcPatternDestroy(pattern);
  }
  if (found.empty() || access(found.c_str(), R_OK) != 0)
    throw FatalError(std::string("the font ") + wanted.postScriptName +
                     " is missing (Debian package fonts-urw-base35)");
  return found;
}

// FreeType's library, made once and shared. FreeType lets several threads share one
// library as long as making and discarding faces in it is done under a lock; each face is
// then used by one thread.
struct SharedFreeType {
  std::mutex lock;
  FT_Library library = nullptr;
  // The bytes of each font file, read once and never changed afterwards.
  std::map<Font, std::string> files;
};

SharedFreeType& FreeType() {
  static SharedFreeType shared;
  return shared;
}

}  // namespace

const char* FontPostScriptName(Font font) { return FontFileOf(font).postScriptName; }

const std::string& FontFileBytes(Font font) {
  SharedFreeType& freeType = FreeType();
  const std::lock_guard<std::mutex> held(freeType.lock);
  if (const auto known = freeType.files.find(font); known != freeType.files.end()) return known->second;
  const std::string path = FindFontFile(FontFileOf(font));
  Result<std::string> bytes = ReadRegularFile(path);
  if (!bytes || bytes->empty()) throw FatalError("cannot read the font " + path);
  return freeType.files.emplace(font, std::move(bytes).Value()).first->second;
}

void DiscardFace(FT_Face face) {
  const std::lock_guard<std::mutex> held(FreeType().lock);
  FT_Done_Face(face);
}

FacePtr NewFace(Font font) {
  const std::string& bytes = FontFileBytes(font);
  SharedFreeType& freeType = FreeType();
  FT_Face face = nullptr;
  const std::lock_guard<std::mutex> held(freeType.lock);
  if (!freeType.library && FT_Init_FreeType(&freeType.library) != 0) throw FatalError("FreeType cannot start");
  if (FT_New_Memory_Face(freeType.library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                         static_cast<FT_Long>(bytes.size()), 0, &face) != 0)
    throw FatalError(std::string("cannot read the font ") + FontPostScriptName(font));
  return FacePtr(face, DiscardFace);
}

}  // namespace zek

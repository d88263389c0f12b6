// The fonts of the static site's brand kit: what fonts/font_files.cpp gives the program from
// the font files on the disk, given here from the files built into the module
// (site/kit/kit_fonts.h), so that FreeType reads the kit's outlines and metrics, and
// HarfBuzz cuts its PDF subsets, from the same bytes as the program's.
#include "site/kit/kit_fonts.h"

#include <string>

#include "base/failure.h"
#include "fonts/font_faces.h"
#include "fonts/font_files.h"

namespace zek {

namespace {

const KitFont& KitFontOf(Font font) {
  for (std::size_t i = 0; i < KitFontCount; ++i)
    if (KitFonts[i].font == font) return KitFonts[i];
  throw FatalError("the font " + std::string(FontName(font)) + " is not part of the web page's brand kit");
}

}  // namespace

const char* FontPostScriptName(Font font) { return KitFontOf(font).name; }

const std::string& FontFileBytes(Font font) {
  // Each file's bytes as a string, made once and kept; the page's module runs on one thread.
  static std::string kept[static_cast<int>(Font::CourierBoldOblique) + 1];
  std::string& bytes = kept[static_cast<int>(font)];
  if (bytes.empty()) bytes = std::string(KitFontOf(font).bytes);
  return bytes;
}

void DiscardFace(FT_Face face) { FT_Done_Face(face); }

FacePtr NewFace(Font font) {
  static FT_Library library = nullptr;
  const std::string& bytes = FontFileBytes(font);
  if (!library && FT_Init_FreeType(&library) != 0) throw FatalError("FreeType cannot start");
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()), static_cast<FT_Long>(bytes.size()), 0,
                         &face) != 0)
    throw FatalError(std::string("cannot read the font ") + FontPostScriptName(font));
  return FacePtr(face, DiscardFace);
}

}  // namespace zek

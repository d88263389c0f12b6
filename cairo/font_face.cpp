/*
 * Makes cairo faces over FreeType faces, kept one per font in each RenderFonts, whose end drops
 * the map's references; it also turns Latin-1 text into UTF-8 and holds the one font lock.
 */
#include "cairo/font_face.h"

#include <cairo-ft.h>

#include "base/failure.h"
#include "cairo/font_files.h"

namespace zek {

RenderFonts::~RenderFonts() {
  for (const auto& [font, face] : faces_) cairo_font_face_destroy(face);
}

cairo_font_face_t* RenderFonts::Face(Font font) {
  if (const auto known = faces_.find(font); known != faces_.end()) return known->second;
  FT_Face face = NewFace(font);
  cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
  // cairo tells user data apart by the key's address, hence one static key.
  static const cairo_user_data_key_t key{};
  if (cairo_font_face_set_user_data(cairoFace, &key, face, DiscardFace) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(cairoFace);
    DiscardFace(face);
    throw FatalError(std::string("cairo cannot take the font ") + FontPostScriptName(font));
  }
  faces_.emplace(font, cairoFace);
  return cairoFace;
}

cairo_font_face_t* NewFontFace(Font font) {
  RenderFonts fonts;
  // The caller gets a reference of its own, since `fonts` drops the map's on return.
  return cairo_font_face_reference(fonts.Face(font));
}

std::string TextUtf8(std::string_view text) {
  std::string utf8;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
      utf8 += c;
    } else {
      // Two bytes hold the code's upper two and lower six bits: 0xE9 becomes 0xC3 0xA9.
      utf8 += static_cast<char>(0xC0 | (code >> 6));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return utf8;
}

std::mutex& CairoFontLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace zek

#pragma once
#include <cairo.h>

#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "drawing/destination.h"

namespace zek {

// The fonts of one rendering, each made from the shared file bytes when first used, so
// that no two renderings, on whatever threads, share a face. cairo keeps a face for as
// long as it caches anything of it, and the FreeType face goes with it.
class RenderFonts {
 public:
  RenderFonts() = default;
  ~RenderFonts();
  RenderFonts(const RenderFonts&) = delete;
  RenderFonts& operator=(const RenderFonts&) = delete;

  // The rendering's cairo face of `font`. A missing or unreadable font throws FatalError.
  cairo_font_face_t* Face(Font font);

 private:
  std::map<Font, cairo_font_face_t*> faces_;
};

// A cairo font face of `font` (its free metric twin from fonts-urw-base35) of the
// caller's own, shared with no other rendering, as the cairo files make theirs; the caller
// releases it with cairo_font_face_destroy. A missing or unreadable font throws FatalError.
cairo_font_face_t* NewFontFace(Font font);

// Held while text is set through cairo's fonts: cairo 1.16 can deadlock when several
// threads make and drop scaled fonts at once (its caches of fonts and glyphs then take
// their locks in either order), so whatever sets text in the font does so one at a time.
std::mutex& CairoFontLock();

// The text's bytes as UTF-8, each byte the Latin-1 character of its code.
std::string TextUtf8(std::string_view text);

}  // namespace zek

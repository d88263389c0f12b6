#pragma once
#include <cairo.h>

#include <mutex>
#include <string>
#include <string_view>

#include "drawing/destination.h"

namespace zek {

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

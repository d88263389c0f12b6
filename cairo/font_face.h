#pragma once
#include <cairo.h>

#include <string>
#include <string_view>

#include "drawing/destination.h"

namespace zek {

// A cairo font face of `font` (its free metric twin from fonts-urw-base35) of the
// caller's own, shared with no other rendering, as the cairo files make theirs; the caller
// releases it with cairo_font_face_destroy. A missing or unreadable font throws FatalError.
cairo_font_face_t* NewFontFace(Font font);

// The text's bytes as UTF-8, each byte the Latin-1 character of its code.
std::string TextUtf8(std::string_view text);

}  // namespace zek

#pragma once
#include <cairo.h>

#include <string>
#include <string_view>

#include "drawing/destination.h"

namespace zek {

// The cairo font face of `font`: its free metric twin from fonts-urw-base35, loaded once
// and kept for the life of the program. A missing or unreadable font throws FatalError.
cairo_font_face_t* FontFace(Font font);

// The text's bytes as UTF-8, each byte the Latin-1 character of its code.
std::string Utf8(std::string_view text);

}  // namespace zek

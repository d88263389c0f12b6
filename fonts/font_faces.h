#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

#include "drawing/destination.h"

namespace zek {

// The fonts' FreeType faces, made from the shared file bytes (fonts/font_files.h).
// FreeType's one library is shared under a lock, which is held while a face is made or
// ended.

// Ends a face that NewFace made.
void DiscardFace(FT_Face face);
using FacePtr = std::unique_ptr<FT_FaceRec_, decltype(&DiscardFace)>;

// A face of the font of the caller's own, from the shared file bytes, ended under the
// lock when it goes. A missing or unreadable font throws FatalError.
FacePtr NewFace(Font font);

}  // namespace zek

#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

#include "drawing/destination.h"

namespace zek {

// The fonts' files and their FreeType faces, for every cairo file.
//
// Text is set in the free metric twins of the PostScript fonts from fonts-urw-base35,
// found where Debian puts them, else through fontconfig. Each file's bytes are read once
// and kept, unchanged, for the rest of the run; FreeType's one library is shared under a
// lock, which is held while a face is made or ended.

// The PostScript name under which fontconfig knows the font's twin ("NimbusSans-Bold").
const char* FontPostScriptName(Font font);

// The bytes of the font's file, read when it is first asked for. A missing or unreadable
// font throws FatalError.
const std::string& FontFileBytes(Font font);

// Ends a face that NewFace made.
void DiscardFace(FT_Face face);
using FacePtr = std::unique_ptr<FT_FaceRec_, decltype(&DiscardFace)>;

// A face of the font of the caller's own, from the shared file bytes, ended under the
// lock when it goes. A missing or unreadable font throws FatalError.
FacePtr NewFace(Font font);

}  // namespace zek

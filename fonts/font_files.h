#pragma once
#include <string>

#include "drawing/destination.h"

namespace zek {

// The fonts' files, for the PDF, the SVG, the PNG and the print file (their FreeType
// faces are fonts/font_faces.h).
//
// Text is set in the free metric twins of the PostScript fonts from fonts-urw-base35,
// found where Debian puts them, else through fontconfig. Each file's bytes are read once
// and kept, unchanged, for the rest of the run.

// The PostScript name under which fontconfig knows the font's twin ("NimbusSans-Bold").
const char* FontPostScriptName(Font font);

// The bytes of the font's file, read when it is first asked for. A missing or unreadable
// font throws FatalError.
const std::string& FontFileBytes(Font font);

}  // namespace zek

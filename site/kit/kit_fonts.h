#pragma once
#include <cstddef>
#include <string_view>

#include "drawing/destination.h"

namespace zek {

// The font files of the brand kit in the static site, whose bytes are built into its
// module (site/kit/embed_fonts.cmake), as the browser reads no file: the fonts that the
// logo and the kit's texts are set in, each under its PostScript name.
struct KitFont {
  Font font;
  const char* name;
  std::string_view bytes;
};

extern const KitFont KitFonts[];
extern const std::size_t KitFontCount;

}  // namespace zek

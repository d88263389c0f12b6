#pragma once
#include <cairo.h>

#include <map>
#include <string>
#include <vector>

#include "cairo/font_files.h"
#include "cairo/recorded_operation.h"

namespace zek {

// The letters' outlines straight from FreeType, with faces of this drawing's own. The
// PNG and the SVG take no font through cairo: its cache of scaled fonts can deadlock when
// several threads set text at once, and it takes one lock for the whole program.
class LetterOutlines {
 public:
  LetterOutlines() = default;
  ~LetterOutlines();
  LetterOutlines(const LetterOutlines&) = delete;
  LetterOutlines& operator=(const LetterOutlines&) = delete;

  // Makes the outlines of the text's letters the current path, placed as cairo places
  // the text: from its point at its angle, each letter after the unhinted advance of the
  // one before, without kerning.
  void Append(cairo_t* cr, const CairoDrawing::Operation& o);

 private:
  FT_Face Face(Font font);

  std::map<Font, FT_Face> faces_;
};

}  // namespace zek

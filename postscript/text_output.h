#pragma once
#include <string_view>

#include "platform/program_state.h"

namespace zek {

// Writes `text` into the open PostScript file: the font of `fontCode` scaled to `size`
// points, a move to the page-frame point (x, y) (cm from the left and from the top of a
// page `H` cm high), and the text shown along a baseline turned `angle` degrees
// counter-clockwise; the turn is undone afterwards so the next writer finds the user
// space as it was. An angle of exactly 1 stands for 90 degrees. A size of 0 is taken as
// 12 points, and the caller's size becomes 12. Parentheses and backslashes are escaped,
// so any text makes a valid string. Writes whether or not the drawing goes to the file;
// the caller decides that.
void EmitText(ProgramState& state, std::string_view text, float x, float y, float H, float& size, int fontCode,
              float angle);

}  // namespace zek

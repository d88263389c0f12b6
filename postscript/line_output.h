#pragma once
#include "platform/program_state.h"

namespace zek {

// The line work of the PostScript file. Positions are in the page frame (cm from the left
// edge, cm down from the top edge of a page `pageHeight` cm high); both writers write only
// while OutputDevice is 1 and leave the stroke state alone otherwise.

// Appends a straight line to the path being built, ending at (x, y). The width (cm) and
// cap code are written first whenever either differs from the last ones written
// (LastLineWidth, LastLineCap).
void EmitLineTo(ProgramState& state, float x, float y, float pageHeight, float width, float cap);

// A filled round dot 2.5 * size cm across, centred on (x, y): a very short stroke with
// round caps. Always writes its width; afterwards the remembered width is the dot's.
void EmitDot(ProgramState& state, float x, float y, float pageHeight, float size);

}  // namespace zek

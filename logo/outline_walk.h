#pragma once
#include "logo/page_frame.h"
#include "platform/program_state.h"
#include "platform/services.h"

namespace zek {

// Walks one outline table and draws it: the outlines on the screen in ScreenColour (in
// the graphics mode) and, while the file is open, each outline as one path, begun by
// "np" and "mt", continued by EmitLineTo and closed as the outline's kind requires. The
// use picks the table (the monogram, or the emblem's left half) and its placement;
// `mirrored` draws the emblem's right half, mirrored about MirrorAxis. The title emblem
// is drawn on the screen only. Leaves CurrentPoint at the last point walked.
void DrawOutlineTable(ProgramState& state, Services& services, OutlineUse use, bool mirrored, float radius, float cx,
                      float cy);

// The screen line from CurrentPoint to NextPoint in ScreenColour, in the graphics mode.
void DrawScreenSegment(ProgramState& state, Services& services);

}  // namespace zek

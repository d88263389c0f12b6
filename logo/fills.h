#pragma once
#include "platform/program_state.h"
#include "platform/services.h"

namespace zek {

// How the walked outlines become solid: filled paths in the PostScript file, and on the
// preview screen flood fills of the two emblem halves (the monogram stays outlines).

// Writes the colour (each component 0 to 63) to the file while it is open, and sets
// ScreenColour when the colour is one of the pure screen colours. Called only in colour
// scheme 2 with the file open.
void SetColour(ProgramState& state, float red, float green, float blue);

// What closes an outline's path in the file.
enum class OutlineClosing { MonogramLetter, EmblemLeft, EmblemRight, TitleEmblem };

// Writes the closing lines of one outline while the file is open: the monogram letters
// are filled black, the emblem halves grey (scheme 1) or in the colour set before their
// walk (scheme 2) and followed by grey 0 again; the title emblem writes nothing.
void CloseOutline(ProgramState& state, OutlineClosing closing);

// Flood-fills an emblem half on the screen from two seeds, one in each lobe, placed from
// CurrentPoint, the top of the half's axis, where the walk ended. The fill spreads up
// to pixels of ScreenColour.
void FillEmblemHalf(ProgramState& state, Services& services, bool rightHalf, int fillColour);

// The screen fill colours of the logo's emblem halves in the options' colour scheme.
int EmblemFillColour(const ProgramState& state, bool rightHalf);

}  // namespace zek

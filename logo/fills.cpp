#include "logo/fills.h"

#include <string>

#include "logo/page_frame.h"
#include "platform/number_format.h"
#include "postscript/postscript_file.h"

namespace zek {

namespace {

struct PureColour {
  float red, green, blue;
  float screenColour;
};

// Tried in this order; a colour that matches none leaves ScreenColour as it is.
constexpr PureColour kPureColours[] = {
    {0, 63, 0, 2},   {0, 63, 63, 3},  {63, 0, 0, 4},  {63, 0, 63, 5},
    {63, 63, 0, 14}, {63, 63, 63, 15}, {0, 0, 0, 0},  {0, 0, 63, 9},
};

bool FileOpen(const ProgramState& state) { return state.PostScript.OutputDevice == 1; }

}  // namespace

void SetColour(ProgramState& state, float red, float green, float blue) {
  if (FileOpen(state)) {
    const float r = red / 63, g = green / 63, b = blue / 63;
    WritePostScriptLine(state, NumberItem(r) + NumberItem(g) + NumberItem(b) + "setrgbcolor");
  }
  for (const PureColour& c : kPureColours) {
    if (c.red == red && c.green == green && c.blue == blue) {
      state.Drawing.ScreenColour = c.screenColour;
      return;
    }
  }
}

void CloseOutline(ProgramState& state, OutlineClosing closing) {
  if (!FileOpen(state) || closing == OutlineClosing::TitleEmblem) return;
  if (closing == OutlineClosing::MonogramLetter) {
    WritePostScriptLine(state, "cp" + NumberItem(0) + "sgf");
    return;
  }
  if (state.Options.ColourScheme == 2) {
    WritePostScriptLine(state, "cp fill st");
  } else {
    const float grey = closing == OutlineClosing::EmblemLeft ? 0.6f : 0.2f;
    WritePostScriptLine(state, "cp" + NumberItem(grey) + "sgf");
  }
  WritePostScriptLine(state, NumberItem(0) + "sg");
}

int EmblemFillColour(const ProgramState& state, bool rightHalf) {
  if (state.Options.ColourScheme == 2) return rightHalf ? 6 : 2;
  return rightHalf ? 8 : 7;
}

void FillEmblemHalf(ProgramState& state, Services& services, bool rightHalf, int fillColour) {
  if (state.ScreenMode != Services::GraphicsMode) return;
  const float R = state.Options.Radius;
  const PagePoint top = state.Drawing.CurrentPoint;
  const int border = static_cast<int>(RoundHalfEven(state.Drawing.ScreenColour));
  // The seeds stand beside the axis, towards the half's own side, below its top.
  const float side = rightHalf ? 1.0f : -1.0f;
  const float upperAcross = 0.08f * R, upperDown = 0.3f * R;
  const float lowerAcross = 0.3f * R, lowerDown = 0.75f * R;
  const PagePoint seeds[] = {
      {top.X + side * upperAcross, top.Y + upperDown},
      {top.X + side * lowerAcross, top.Y + lowerDown},
  };
  for (const PagePoint seed : seeds) {
    const ScreenPoint s = PageToScreen(seed, state.Drawing.Frame.ScreenScaleY);
    services.Graphics().FloodFill(s.x, s.y, fillColour, border);
  }
}

}  // namespace zek

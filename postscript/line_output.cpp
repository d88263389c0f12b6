#include "postscript/line_output.h"

#include <string>

#include "logo/page_frame.h"
#include "platform/number_format.h"

namespace zek {

namespace {

std::string Dots(float cm) {
  const float dots = cm * DotsPerCm;
  return NumberItem(RoundHalfEven(dots));
}

void Write(ProgramState& state, const std::string& line) { state.PostScript.File->WriteLine(line); }

}  // namespace

void EmitLineTo(ProgramState& state, float x, float y, float pageHeight, float width, float cap) {
  PostScriptState& ps = state.PostScript;
  if (ps.OutputDevice != 1) return;
  if (width != ps.LastLineWidth || cap != ps.LastLineCap) {
    Write(state, Dots(width) + "sw");
    Write(state, NumberItem(cap) + "lc");
    ps.LastLineWidth = width;
    ps.LastLineCap = cap;
  }
  const PostScriptPoint end = PageToPostScript({x, y}, pageHeight);
  Write(state, NumberItem(end.x) + NumberItem(end.y) + "lt");
}

void EmitDot(ProgramState& state, float x, float y, float pageHeight, float size) {
  PostScriptState& ps = state.PostScript;
  if (ps.OutputDevice != 1) return;
  const float width = size * 2.5f;
  Write(state, Dots(width) + "sw");
  if (ps.LastLineCap == 0) Write(state, NumberItem(1) + "lc");
  ps.LastLineWidth = width;
  ps.LastLineCap = 1;
  Write(state, "np");
  const float up = pageHeight - y;
  Write(state, Dots(x - 0.005f) + Dots(up - 0.005f) + "mt");
  Write(state, Dots(x + 0.005f) + Dots(up + 0.005f) + "lt");
  Write(state, "st");
}

}  // namespace zek

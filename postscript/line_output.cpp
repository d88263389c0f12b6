/*
 * Writes lines and dots as PostScript text, turning page-frame centimetres into dots measured from
 * the bottom edge. Both writers share the last width and cap in the program state, so each must
 * leave there what it wrote, or a later line would go out with the wrong stroke.
 */
#include "postscript/line_output.h"

#include <string>

#include "logo/page_frame.h"
#include "platform/number_format.h"
#include "postscript/postscript_file.h"

namespace zek {

namespace {

std::string Dots(float cm) {
  const float dots = cm * DotsPerCm;
  return NumberItem(RoundHalfEven(dots));
}

}  // namespace

void EmitLineTo(ProgramState& state, float x, float y, float pageHeight, float width, float cap) {
  PostScriptState& ps = state.PostScript;
  if (ps.OutputDevice != 1) return;
  // The widths compared are unrounded centimetres, so two widths that round to the same dots are
  // still written anew.
  if (width != ps.LastLineWidth || cap != ps.LastLineCap) {
    WritePostScriptLine(state, Dots(width) + "sw");
    WritePostScriptLine(state, NumberItem(cap) + "lc");
    ps.LastLineWidth = width;
    ps.LastLineCap = cap;
  }
  const PostScriptPoint end = PageToPostScript({x, y}, pageHeight);
  WritePostScriptLine(state, NumberItem(end.x) + NumberItem(end.y) + "lt");
}

void EmitDot(ProgramState& state, float x, float y, float pageHeight, float size) {
  PostScriptState& ps = state.PostScript;
  if (ps.OutputDevice != 1) return;
  const float width = size * 2.5f;
  WritePostScriptLine(state, Dots(width) + "sw");
  if (ps.LastLineCap == 0) WritePostScriptLine(state, NumberItem(1) + "lc");
  ps.LastLineWidth = width;
  ps.LastLineCap = 1;
  // "np" drops any path still being built, so a line begun with EmitLineTo has to be stroked or
  // filled before a dot.
  WritePostScriptLine(state, "np");
  const float up = pageHeight - y;
  WritePostScriptLine(state, Dots(x - 0.005f) + Dots(up - 0.005f) + "mt");
  WritePostScriptLine(state, Dots(x + 0.005f) + Dots(up + 0.005f) + "lt");
  WritePostScriptLine(state, "st");
}

}  // namespace zek

/*
 * Writes one piece of text as a fixed run of lines: font, scale, move, turn, show and turn back.
 * Each step relies on the one before, since "ss" consumes the font left on the stack and the move
 * must be made before the axes turn.
 */
#include "postscript/text_output.h"

#include <string>

#include "logo/page_frame.h"
#include "platform/number_format.h"
#include "postscript/postscript_file.h"

namespace zek {
namespace {

// Dots of 1/300 inch in a point of 1/72 inch: 300 / 72 = 4.1667, so 12 points scale the font to
// about 50 dots.
constexpr float DotsPerPoint = 4.1667f;

// The prolog's abbreviations for the fonts, by font code. Codes outside the table print
// in Helvetica-Bold, the face whose widths measure them.
std::string FontLine(int fontCode) {
  // Zero and negative codes land here too, so the default below serves only codes above 1.
  if (fontCode <= 1) return "/Times-Roman findfont";
  switch (fontCode) {
    case 2: return "hf";
    case 3: return "hof";
    case 4: return "hbf";
    case 5: return "hbof";
    case 14: return "hf";
    case 20: return "cf";
    case 21: return "cof";
    case 22: return "cbf";
    case 23: return "cbof";
    default: return "hbf";
  }
}

std::string PostScriptString(std::string_view text) {
  std::string out = "(";
  for (char c : text) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out + ")";
}

}  // namespace

void EmitText(ProgramState& state, std::string_view text, float x, float y, float H, float& size, int fontCode,
              float angle) {
  auto write = [&state](std::string_view line) { WritePostScriptLine(state, line); };
  if (size == 0) size = 12;
  write(FontLine(fontCode));
  write(NumberItem(size * DotsPerPoint) + "ss");
  const PostScriptPoint start = PageToPostScript({x, y}, H);
  write(NumberItem(start.x) + NumberItem(start.y) + "mt");
  write(angle == 1 ? std::string(" 90 rt") : NumberItem(angle) + "rt");
  write(PostScriptString(text) + "sh");
  // The test for 1 must match the one two lines up, or the two turns would not cancel.
  write(angle == 1 ? std::string("-90 rt") : NumberItem(-angle) + "rt");
}

}  // namespace zek

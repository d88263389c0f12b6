#include "postscript/text_output.h"

#include <string>

#include "platform/number_format.h"

namespace zek {
namespace {

constexpr float DotsPerCm = 118.1102f;
constexpr float DotsPerPoint = 4.1667f;

// The prolog's abbreviations for the fonts, by font code. Codes outside the table print
// in Helvetica-Bold, the face whose widths measure them.
std::string FontLine(int fontCode) {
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
  TextFileWriter& file = *state.PostScript.File;
  if (size == 0) size = 12;
  file.WriteLine(FontLine(fontCode));
  file.WriteLine(NumberItem(size * DotsPerPoint) + "ss");
  const float px = x * DotsPerCm;
  const float py = (H - y) * DotsPerCm;
  file.WriteLine(NumberItem(RoundHalfEven(px)) + NumberItem(RoundHalfEven(py)) + "mt");
  file.WriteLine(angle == 1 ? std::string(" 90 rt") : NumberItem(angle) + "rt");
  file.WriteLine(PostScriptString(text) + "sh");
  file.WriteLine(angle == 1 ? std::string("-90 rt") : NumberItem(-angle) + "rt");
}

}  // namespace zek

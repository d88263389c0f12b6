/*
 * Turns drawing operations into PostScript lines kept in memory, in the order the calls come.
 * WriteProlog has to run first, since the later lines use the abbreviations it defines. A path is
 * started with BeginPath, extended with LineTo and ended by one of the fills; Dot and Text stand
 * on their own. LineTo and Dot share the remembered width and cap, which must match what the lines
 * last set.
 */
#include "postscript/postscript_writer.h"

#include <array>
#include <string>

#include "base/number_format.h"

namespace zek {

namespace {

// The head of every file: operator and font abbreviations, and the scale that makes one
// unit 1/300 inch. Every line is written, also the ones the drawing never uses, so that
// the prolog is the same in every file.
constexpr std::array<std::string_view, 38> kPrologText = {
    "%!",
    "0.24 0.24 scale",
    "newpath",
    "/mt {moveto} def",
    "/lt {lineto} def",
    "/st {stroke} def",
    "/sw {setlinewidth} def",
    "/sd {setdash} def",
    "/np {newpath} def",
    "/lc {setlinecap} def",
    "/im {image} def",
    "/cp {closepath} def",
    "/rl {rlineto} def",
    "/sgf {setgray fill} def",
    "/sg {setgray} def",
    "/sc {scale} def",
    "/as {arc stroke} def",
    "/ss {scalefont setfont} def",
    "/cm {currentpoint moveto} def",
    "/rt {rotate} def",
    "/sh {show} def",
    "/tr {translate} def",
    "/hsb {sethsbcolor} def",
    "/rgb {setrgbcolor} def",
    "/hf {/Helvetica findfont} def",
    "/hof {/Helvetica-Oblique findfont} def",
    "/hbf {/Helvetica-Bold findfont} def",
    "/hbof {/Helvetica-BoldOblique findfont} def",
    "/trf {/Times-Roman findfont} def",
    "/trof {/Times-Roman-Oblique findfont} def",
    "/trbf {/Times-Roman-Bold findfont} def",
    "/trbof {/Times-Roman-BoldOblique findfont} def",
    "/cf {/Courier findfont} def",
    "/cof {/Courier-Oblique findfont} def",
    "/cbf {/Courier-Bold findfont} def",
    "/cbof {/Courier-BoldOblique findfont} def",
    "/sf {/Symbol findfont} def",
    "/agdf {/AvantGarde-DemiR findfont} def",
};

std::string Dots(float cm) { return NumberItem(CmToDots(cm)); }

std::string Point(PagePoint p) {
  const DotPoint dots = PageToDots(p);
  return NumberItem(dots.x) + NumberItem(dots.y);
}

// The prolog's abbreviation of each font; Times-Roman has none and is found by name.
std::string FontLine(Font font) {
  switch (font) {
    case Font::TimesRoman: return "/Times-Roman findfont";
    case Font::Helvetica: return "hf";
    case Font::HelveticaOblique: return "hof";
    case Font::HelveticaBold: return "hbf";
    case Font::HelveticaBoldOblique: return "hbof";
    case Font::Courier: return "cf";
    case Font::CourierOblique: return "cof";
    case Font::CourierBold: return "cbf";
    case Font::CourierBoldOblique: return "cbof";
  }
  // A value that no case names prints in Helvetica-Bold.
  return "hbf";
}

std::string PostScriptString(std::string_view text) {
  std::string out = "(";
  for (char c : text) {
    // A bare parenthesis could end the string early or leave it open, and a bare backslash would
    // swallow the next character. The text a(b becomes (a\(b).
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out + ")";
}

}  // namespace

void PostScriptWriter::WriteProlog() {
  for (std::string_view line : kPrologText) WriteLine(line);
  // The grey goes out through "sg", which the prolog defines, so it comes last; it is the 39th
  // line.
  SetGrey(0);
}

void PostScriptWriter::SetRgbColour(float red, float green, float blue) {
  // Components run from 0 to 63 and setrgbcolor takes 0 to 1: 63 becomes 1 and 31.5 becomes 0.5.
  const float r = red / 63, g = green / 63, b = blue / 63;
  WriteLine(NumberItem(r) + NumberItem(g) + NumberItem(b) + "setrgbcolor");
}

void PostScriptWriter::SetGrey(float level) { WriteLine(NumberItem(level) + "sg"); }

void PostScriptWriter::BeginPath(PagePoint start) { WriteLine("np" + Point(start) + "mt"); }

void PostScriptWriter::LineTo(PagePoint to, float width, LineCap cap) {
  // The comparison uses the width as given in cm, before rounding to dots. A change in either
  // value writes both lines, which keeps the remembered pair in step with the file.
  if (width != lastLineWidth_ || cap != lastLineCap_) {
    WriteLine(Dots(width) + "sw");
    WriteLine(NumberItem(static_cast<int>(cap)) + "lc");
    lastLineWidth_ = width;
    lastLineCap_ = cap;
  }
  WriteLine(Point(to) + "lt");
}

// The fill takes the colour last set by SetRgbColour or SetGrey.
void PostScriptWriter::FillPath(const PathFill& /*fill*/) { WriteLine("cp fill st"); }

void PostScriptWriter::FillPathGrey(float level, const PathFill& /*fill*/) {
  // "sgf" sets the grey before it fills, and that grey stays in force for whatever is drawn next.
  WriteLine("cp" + NumberItem(level) + "sgf");
}

void PostScriptWriter::Dot(PagePoint centre, float size, float /*previewRadius*/) {
  const DotStroke stroke = DotStrokeOf(centre, size);
  WriteLine(NumberItem(stroke.width) + "sw");
  if (lastLineCap_ == LineCap::Butt) WriteLine(NumberItem(static_cast<int>(LineCap::Round)) + "lc");
  // The line above wrote the width in dots, but LineTo compares in cm, so the cm value is
  // remembered: a size of 0.04 gives 0.1.
  lastLineWidth_ = size * 2.5f;
  lastLineCap_ = LineCap::Round;
  WriteLine("np");
  WriteLine(NumberItem(stroke.from.x) + NumberItem(stroke.from.y) + "mt");
  WriteLine(NumberItem(stroke.to.x) + NumberItem(stroke.to.y) + "lt");
  WriteLine("st");
}

void PostScriptWriter::Text(std::string_view text, PagePoint baselineStart, PagePoint /*bandCentre*/, float angle,
                            float size, Font font) {
  // The font line leaves a font on the operand stack, and "ss" takes it from there together with
  // the size, so nothing may come between the two.
  WriteLine(FontLine(font));
  WriteLine(NumberItem(TextScaleInDots(size)) + "ss");
  WriteLine(Point(baselineStart) + "mt");
  // "rt" turns the axes for all later coordinates. The move comes before it so that the start is
  // read in the unturned page, and the opposite turn after the text puts the axes back.
  WriteLine(NumberItem(TextAngle(angle)) + "rt");
  WriteLine(PostScriptString(text) + "sh");
  WriteLine(NumberItem(-TextAngle(angle)) + "rt");
}

}  // namespace zek

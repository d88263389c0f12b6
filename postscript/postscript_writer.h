#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "drawing/destination.h"
#include "drawing/page_geometry.h"

namespace zek {

// The drawing as PostScript lines, each written as soon as its operation comes. Lines are
// built from text items as they are and numbers through NumberItem, which carry their own
// blanks: NumberItem(x) + NumberItem(y) + "mt". The writer remembers the line width and cap
// it wrote last, so that a segment writes them only when either changes.
class PostScriptWriter final : public DrawingDestination {
 public:
  // Appends one line.
  void WriteLine(std::string_view line) { lines_.emplace_back(line); }
  // The 38 lines of operator and font abbreviations and the scale, then " 0 sg".
  void WriteProlog();
  // The lines so far, without line ends.
  const std::vector<std::string>& Lines() const { return lines_; }

  float LastLineWidth() const { return lastLineWidth_; }
  LineCap LastLineCap() const { return lastLineCap_; }

  // "r g b setrgbcolor" with each component over 63.
  void SetRgbColour(float red, float green, float blue) override;
  // "level sg".
  void SetGrey(float level) override;
  // "np x y mt".
  void BeginPath(PagePoint start) override;
  // "w sw" and "cap lc" first whenever either differs from the last ones written (the
  // width in whole dots), then "x y lt".
  void LineTo(PagePoint to, float width, LineCap cap) override;
  // "cp fill st".
  void FillPath(const PathFill& fill) override;
  // "cp level sgf".
  void FillPathGrey(float level, const PathFill& fill) override;
  // A very short stroke with round caps: its width always, "1 lc" unless the last cap
  // written was round, then "np", the move, the line and "st". Afterwards the remembered
  // width and cap are the dot's.
  void Dot(PagePoint centre, float size, float previewRadius) override;
  // The font line, "size ss" (a size of 0 is taken as 12 points), the move to the
  // baseline start, the turn, "(text)sh" and the turn back, so the next writer finds the
  // user space as it was. An angle of exactly 1 stands for 90 degrees. Parentheses and
  // backslashes are escaped, so any text makes a valid string.
  void Text(std::string_view text, PagePoint baselineStart, PagePoint bandCentre, float angle, float size,
            Font font) override;

 private:
  std::vector<std::string> lines_;
  float lastLineWidth_ = 0;
  LineCap lastLineCap_ = LineCap::Butt;
};

}  // namespace zek

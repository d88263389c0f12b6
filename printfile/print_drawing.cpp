/*
 * Turns drawing calls into PDF content operators, appended to content_ in the order of the calls.
 * Shapes gather in path_ until they are filled; dots and text are written at once and drop any
 * path begun. Before these are painted, SetInk turns the current grey or RGB colour into inks and
 * writes only what differs from the state remembered in fillInk_, strokeInk_ and overprint_; Dot
 * tracks line width and caps likewise. Code that writes such an operator directly has to update
 * these fields too, or later drawing keeps the wrong state.
 */
#include "printfile/print_drawing.h"

#include <cmath>

#include "drawing/page_geometry.h"
#include "vector/decimal_text.h"

namespace zek {

namespace {

std::string Dots(DotPoint p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

std::string Amounts(const Cmyk& ink) {
  return DecimalText(ink.C, 4) + " " + DecimalText(ink.M, 4) + " " + DecimalText(ink.Y, 4) + " " + DecimalText(ink.K, 4);
}

}  // namespace

// The profile is held by reference and has to outlive the drawing. The q opened here is closed by
// Content(); at 0.24 points a dot, 300 dots make 72 points, an inch.
PrintDrawing::PrintDrawing(const OutputProfile& profile, bool spotColours, TextOutlineFunction textOutline,
                           bool whiteInk)
    : profile_(profile), spotColours_(spotColours), textOutline_(textOutline), whiteInk_(whiteInk) {
  // Whole dots, 0.24 points each, as the PostScript file counts them.
  content_ = "q\n0.24 0 0 0.24 0 0 cm\n";
}

void PrintDrawing::SetGrey(float level) {
  rgb_ = false;
  grey_ = level;
}

void PrintDrawing::SetRgbColour(float red, float green, float blue) {
  rgb_ = true;
  red_ = red, green_ = green, blue_ = blue;
}

Cmyk PrintDrawing::ProcessColour() const {
  // Rounding makes the tests for K of exactly 0 or 1 agree with the four places written: a grey of
  // 0.2, held as a float, gives 0.799999997 and becomes 0.8.
  if (!rgb_) return {0, 0, 0, std::round((1.0 - grey_) * 10000) / 10000};
  if (red_ == green_ && green_ == blue_) return {0, 0, 0, std::round((1.0 - red_ / 63.0) * 10000) / 10000};
  const auto key = std::make_tuple(red_, green_, blue_);
  auto known = converted_.find(key);
  if (known == converted_.end())
    known = converted_.emplace(key, profile_.FromRgb(red_ / 63.0, green_ / 63.0, blue_ / 63.0)).first;
  return known->second;
}

size_t PrintDrawing::SpotIndex(std::string_view name, const Cmyk& alternate) {
  size_t index = 0;
  while (index < spots_.size() && spots_[index].Name != name) ++index;
  // A name already listed keeps its first alternate. Entries are never removed, since the content
  // refers to them by index.
  if (index == spots_.size()) spots_.push_back({std::string(name), alternate});
  return index;
}

std::string PrintDrawing::SpotOperators(std::string_view name, const Cmyk& alternate, bool stroke) {
  const std::string space = "/Spot" + std::to_string(SpotIndex(name, alternate));
  return stroke ? space + " CS 1 SCN" : space + " cs 1 scn";
}

std::string PrintDrawing::InkOperators(const PathFill* fill, bool stroke) {
  const Cmyk process = ProcessColour();
  const bool chromatic = process.C != 0 || process.M != 0 || process.Y != 0;
  // Dots and text pass no fill, so they never take an emblem plate, and neither does a monogram
  // letter, whatever its colour.
  if (spotColours_ && chromatic && fill && fill->Outline != OutlineKind::MonogramLetter)
    return SpotOperators(fill->Outline == OutlineKind::EmblemLeft ? SpotDarkGreen : SpotDarkRed, process, stroke);
  if (whiteInk_ && !chromatic && process.K == 0) return SpotOperators(SpotWhite, process, stroke);
  return Amounts(process) + (stroke ? " K" : " k");
}

void PrintDrawing::SetOverprint(bool on) {
  // The state starts as off, PDF's default, so a drawing without solid black or a cut line writes
  // no switch and needs no ExtGState.
  if (on == overprint_) return;
  content_ += on ? "/Overprint gs\n" : "/Knockout gs\n";
  overprint_ = on;
  overprints_ = true;
}

void PrintDrawing::SetInk(const PathFill* fill, bool stroke) {
  const Cmyk process = ProcessColour();
  SetOverprint(process.C == 0 && process.M == 0 && process.Y == 0 && process.K == 1);
  std::string ink = InkOperators(fill, stroke);
  std::string& last = stroke ? strokeInk_ : fillInk_;
  if (ink == last) return;
  content_ += ink + "\n";
  last = std::move(ink);
}

void PrintDrawing::BeginPath(PagePoint start) { path_ = Dots(PageToDots(start)) + " m\n"; }

void PrintDrawing::LineTo(PagePoint to, float, LineCap) {
  if (!path_.empty()) path_ += Dots(PageToDots(to)) + " l\n";
}

void PrintDrawing::FillPath(const PathFill& fill) {
  if (path_.empty()) return;
  // The colour comes before the path, as PDF allows no colour or state operators between a path's
  // construction and its painting.
  SetInk(&fill, false);
  content_ += path_;
  content_ += "h f\n";
  path_.clear();
}

void PrintDrawing::FillPathGrey(float level, const PathFill& fill) {
  SetGrey(level);
  FillPath(fill);
}

void PrintDrawing::Dot(PagePoint centre, float size, float) {
  path_.clear();
  SetInk(nullptr, true);
  const DotStroke stroke = DotStrokeOf(centre, size);
  if (stroke.width != lineWidth_) content_ += std::to_string(stroke.width) + " w\n";
  if (!roundCaps_) content_ += "1 J\n";
  lineWidth_ = stroke.width;
  roundCaps_ = true;
  content_ += Dots(stroke.from) + " m " + Dots(stroke.to) + " l S\n";
}

void PrintDrawing::Text(std::string_view text, PagePoint baselineStart, PagePoint, float angle, float size, Font font) {
  path_.clear();
  if (text.empty()) return;
  const DotPoint start = PageToDots(baselineStart);
  const std::vector<OutlineElement> outline = textOutline_(
      text, font, TextScaleInDots(size), static_cast<double>(start.x), static_cast<double>(start.y), TextAngle(angle));
  if (outline.empty()) return;
  SetInk(nullptr, false);
  for (const OutlineElement& e : outline) {
    const auto point = [&e](int i) { return DecimalText(e.xy[2 * i], 2) + " " + DecimalText(e.xy[2 * i + 1], 2); };
    switch (e.kind) {
      case OutlineElement::Move: content_ += point(0) + " m\n"; break;
      case OutlineElement::Line: content_ += point(0) + " l\n"; break;
      case OutlineElement::Curve: content_ += point(0) + " " + point(1) + " " + point(2) + " c\n"; break;
      case OutlineElement::Close: content_ += "h\n"; break;
    }
  }
  // All the letters make one path with one fill under the nonzero winding rule, so the outlines'
  // directions decide what stays open as a hole.
  content_ += "f\n";
}

std::string PrintDrawing::Circle(double centreX, double centreY, double radius) const {
  // Four curves, each a quarter, whose control points lie kappa * radius along the tangents.
  constexpr double kappa = 0.5522847498;
  // A radius of 1 cm at 300 dots to the inch gives r = 118.11 and k = 65.23. The path starts at
  // the rightmost point and runs counterclockwise.
  const double x = centreX * DotsPerCm, y = centreY * DotsPerCm, r = radius * DotsPerCm, k = kappa * r;
  const auto p = [](double px, double py) { return DecimalText(px, 2) + " " + DecimalText(py, 2) + " "; };
  return p(x + r, y) + "m\n" + p(x + r, y + k) + p(x + k, y + r) + p(x, y + r) + "c\n" + p(x - k, y + r) +
         p(x - r, y + k) + p(x - r, y) + "c\n" + p(x - r, y - k) + p(x - k, y - r) + p(x, y - r) + "c\n" +
         p(x + k, y - r) + p(x + r, y - k) + p(x + r, y) + "c\nh\n";
}

void PrintDrawing::StickerGround(double centreX, double centreY, double radius) {
  SetOverprint(false);
  content_ += "0 0 0 0 k\n" + Circle(centreX, centreY, radius) + "f\n";
  // Recorded because the operator was written past SetInk: otherwise a fill in the colour set
  // before would count as already set and come out white.
  fillInk_ = "0 0 0 0 k";
}

void PrintDrawing::CutContour(double centreX, double centreY, double radius) {
  // Magenta stands in for the cut line where it is shown or proofed: plain to see, and
  // never mistaken for the logo's inks.
  const size_t spot = SpotIndex(CutContourName, {0, 1, 0, 0});
  SetOverprint(true);
  // A hairline of a quarter of a point, in dots.
  content_ += "/Spot" + std::to_string(spot) + " CS 1 SCN\n" + DecimalText(0.25 / PointsPerDot, 4) + " w\n" +
              Circle(centreX, centreY, radius) + "S\n";
  // The stroke was written directly too, so its colour and width are forgotten; a later dot as
  // wide as the last one would otherwise be drawn as a hairline.
  strokeInk_.clear();
  lineWidth_ = -1;
}

std::string PrintDrawing::Content() const { return content_ + "Q\n"; }

}  // namespace zek

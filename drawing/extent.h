#pragma once
#include <algorithm>
#include <limits>

#include "drawing/destination.h"
#include "drawing/page_geometry.h"

namespace zek {

// Measures what a drawing covers instead of drawing it: the smallest box, in whole dots
// from the lower-left page corner as the files place every point, around the corners of
// its paths and its dots' discs. Text is not measured (the drawings measured have none).
class DrawingExtent final : public DrawingDestination {
 public:
  void SetGrey(float) override {}
  void SetRgbColour(float, float, float) override {}
  void BeginPath(PagePoint start) override { Add(PageToDots(start), 0); }
  void LineTo(PagePoint to, float, LineCap) override { Add(PageToDots(to), 0); }
  void FillPath(const PathFill&) override {}
  void FillPathGrey(float, const PathFill&) override {}
  void Dot(PagePoint centre, float size, float) override {
    const DotStroke stroke = DotStrokeOf(centre, size);
    Add(stroke.from, stroke.width / 2.0);
    Add(stroke.to, stroke.width / 2.0);
  }
  void Text(std::string_view, PagePoint, PagePoint, float, float, Font) override {}

  bool Empty() const { return left_ > right_; }
  // In points from the lower-left page corner.
  CanvasBox Box() const {
    return {left_ * PointsPerDot, bottom_ * PointsPerDot, right_ * PointsPerDot, top_ * PointsPerDot};
  }

 private:
  void Add(DotPoint p, double reach) {
    left_ = std::min(left_, static_cast<double>(p.x) - reach);
    right_ = std::max(right_, static_cast<double>(p.x) + reach);
    bottom_ = std::min(bottom_, static_cast<double>(p.y) - reach);
    top_ = std::max(top_, static_cast<double>(p.y) + reach);
  }
  double left_ = std::numeric_limits<double>::max(), right_ = std::numeric_limits<double>::lowest();
  double bottom_ = std::numeric_limits<double>::max(), top_ = std::numeric_limits<double>::lowest();
};

}  // namespace zek

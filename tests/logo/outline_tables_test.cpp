// Properties of the two outline tables: how they are terminated, that every outline is a
// closed simple polygon within its letter's box, and that the emblem half has the shape
// its mirroring and its screen fill rely on.

#include "logo/outline_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace zek {
namespace {

struct Outline {
  std::vector<TablePoint> points;
  int terminator = 0;  // the x of the pair that ended the outline
};

struct SplitTable {
  std::vector<Outline> outlines;
  std::size_t trailing = 0;  // entries after the table's final terminator
};

// Splits a table the way the walk reads it: any pair whose x is -5 or -15 ends an
// outline, and -15 (or, for the emblem, the first -5) ends the table.
SplitTable Split(std::span<const TablePoint> table, bool emblem) {
  SplitTable split;
  Outline current;
  std::size_t i = 0;
  for (; i < table.size(); ++i) {
    const TablePoint p = table[i];
    if (p.x == -5 || p.x == -15) {
      current.terminator = p.x;
      split.outlines.push_back(current);
      current = Outline{};
      if (p.x == -15 || emblem) {
        ++i;
        break;
      }
    } else {
      current.points.push_back(p);
    }
  }
  split.trailing = table.size() - i + current.points.size();
  return split;
}

const SplitTable& Monogram() {
  static const SplitTable split = Split(MonogramTable, false);
  return split;
}

const std::vector<TablePoint>& EmblemHalf() {
  static const std::vector<TablePoint> points = Split(EmblemTable, true).outlines.at(0).points;
  return points;
}

bool Same(TablePoint a, TablePoint b) { return a.x == b.x && a.y == b.y; }

auto At(TablePoint p) {
  return [p](TablePoint q) { return Same(p, q); };
}

// The polygon an outline fills. Its last point stands for its first (it may lie up to
// two units away), so it is left out; repeated points add nothing and are dropped.
std::vector<TablePoint> Polygon(const std::vector<TablePoint>& outline) {
  std::vector<TablePoint> polygon;
  for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
    if (polygon.empty() || !Same(polygon.back(), outline[i])) polygon.push_back(outline[i]);
  }
  while (polygon.size() > 1 && Same(polygon.back(), polygon.front())) polygon.pop_back();
  return polygon;
}

std::int64_t Cross(TablePoint o, TablePoint a, TablePoint b) {
  return std::int64_t{a.x - o.x} * (b.y - o.y) - std::int64_t{a.y - o.y} * (b.x - o.x);
}

int Sign(std::int64_t v) { return (v > 0) - (v < 0); }

bool OnSegment(TablePoint a, TablePoint b, TablePoint p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// True when the closed segments ab and cd have any point in common.
bool SegmentsMeet(TablePoint a, TablePoint b, TablePoint c, TablePoint d) {
  const int d1 = Sign(Cross(c, d, a));
  const int d2 = Sign(Cross(c, d, b));
  const int d3 = Sign(Cross(a, b, c));
  const int d4 = Sign(Cross(a, b, d));
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) ||
         (d3 == 0 && OnSegment(a, b, c)) || (d4 == 0 && OnSegment(a, b, d));
}

// Describes the first place where the polygon touches or crosses itself, or is empty.
std::string FirstSelfContact(const std::vector<TablePoint>& polygon) {
  const std::size_t n = polygon.size();
  auto describe = [&](std::size_t i, std::size_t j) {
    return "edge from (" + std::to_string(polygon[i].x) + ", " + std::to_string(polygon[i].y) +
           ") meets edge from (" + std::to_string(polygon[j].x) + ", " +
           std::to_string(polygon[j].y) + ")";
  };
  for (std::size_t i = 0; i < n; ++i) {
    const TablePoint a = polygon[i];
    const TablePoint b = polygon[(i + 1) % n];
    // Neighbouring edges share a corner; they must not fold back onto each other.
    const TablePoint c = polygon[(i + 2) % n];
    if (Cross(a, b, c) == 0 &&
        std::int64_t{b.x - a.x} * (c.x - b.x) + std::int64_t{b.y - a.y} * (c.y - b.y) < 0) {
      return describe(i, (i + 1) % n) + " (folds back)";
    }
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;
      if (SegmentsMeet(a, b, polygon[j], polygon[(j + 1) % n])) return describe(i, j);
    }
  }
  return {};
}

struct Point {
  double x;
  double y;
};

bool Inside(const std::vector<TablePoint>& polygon, Point p) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const TablePoint a = polygon[i];
    const TablePoint b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) &&
        p.x < a.x + (p.y - a.y) * double(b.x - a.x) / double(b.y - a.y)) {
      inside = !inside;
    }
  }
  return inside;
}

// Distance from p to the outline, measured in pixels of the preview screen (14 pixels a
// centimetre across, 16 down) for a logo of the given radius.
double PreviewDistance(const std::vector<TablePoint>& polygon, Point p, double radius_cm) {
  const double cm = 0.000508 * radius_cm;
  const double sx = 14 * cm;
  const double sy = 16 * cm;
  double best = INFINITY;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const TablePoint a = polygon[i];
    const TablePoint b = polygon[(i + 1) % polygon.size()];
    const double ax = a.x * sx, ay = a.y * sy;
    const double dx = b.x * sx - ax, dy = b.y * sy - ay;
    const double px = p.x * sx - ax, py = p.y * sy - ay;
    const double len2 = dx * dx + dy * dy;
    const double t = len2 == 0 ? 0 : std::clamp((px * dx + py * dy) / len2, 0.0, 1.0);
    best = std::min(best, std::hypot(px - t * dx, py - t * dy));
  }
  return best;
}

bool SegmentCrossesOutline(const std::vector<TablePoint>& polygon, Point p, Point q) {
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const TablePoint a = polygon[i];
    const TablePoint b = polygon[(i + 1) % polygon.size()];
    auto side = [](Point o, Point u, double x, double y) {
      return (u.x - o.x) * (y - o.y) - (u.y - o.y) * (x - o.x);
    };
    const double s1 = side(p, q, a.x, a.y), s2 = side(p, q, b.x, b.y);
    const Point pa{double(a.x), double(a.y)}, pb{double(b.x), double(b.y)};
    const double s3 = side(pa, pb, p.x, p.y), s4 = side(pa, pb, q.x, q.y);
    if (s1 * s2 < 0 && s3 * s4 < 0) return true;
  }
  return false;
}

TEST(MonogramTable, HoldsThreeOutlinesEndedByTheirTerminators) {
  const SplitTable& split = Monogram();
  ASSERT_EQ(split.outlines.size(), 3u);
  EXPECT_EQ(split.outlines[0].terminator, -5);
  EXPECT_EQ(split.outlines[1].terminator, -5);
  EXPECT_EQ(split.outlines[2].terminator, -15);
  EXPECT_EQ(split.trailing, 0u) << "nothing may follow the final terminator";
}

TEST(EmblemTable, HoldsOneOutlineEndedByTheTerminator) {
  const SplitTable split = Split(EmblemTable, true);
  ASSERT_EQ(split.outlines.size(), 1u);
  EXPECT_EQ(split.outlines[0].terminator, -5);
  EXPECT_EQ(split.trailing, 0u);
}

struct LetterBox {
  const char* letter;
  TablePoint first;
  int x_min, x_max, y_min, y_max;
};

TEST(MonogramTable, EachLetterStartsWhereExpectedAndFillsItsBox) {
  const LetterBox boxes[] = {
      {"Z", {2428, 1744}, 2016, 2447, 1117, 1758},
      {"E", {2732, 1753}, 2732, 3208, 1123, 1754},
      {"K", {3400, 1757}, 3400, 3989, 1121, 1761},
  };
  ASSERT_EQ(Monogram().outlines.size(), std::size(boxes));
  for (std::size_t i = 0; i < std::size(boxes); ++i) {
    SCOPED_TRACE(boxes[i].letter);
    const std::vector<TablePoint>& points = Monogram().outlines[i].points;
    ASSERT_GE(points.size(), 4u);
    EXPECT_EQ(points.front().x, boxes[i].first.x);
    EXPECT_EQ(points.front().y, boxes[i].first.y);
    const auto [x_lo, x_hi] = std::minmax_element(
        points.begin(), points.end(), [](TablePoint a, TablePoint b) { return a.x < b.x; });
    const auto [y_lo, y_hi] = std::minmax_element(
        points.begin(), points.end(), [](TablePoint a, TablePoint b) { return a.y < b.y; });
    EXPECT_EQ(x_lo->x, boxes[i].x_min);
    EXPECT_EQ(x_hi->x, boxes[i].x_max);
    EXPECT_EQ(y_lo->y, boxes[i].y_min);
    EXPECT_EQ(y_hi->y, boxes[i].y_max);
  }
}

TEST(OutlineTables, EveryOutlineIsClosedAndSimple) {
  std::vector<std::pair<const char*, const std::vector<TablePoint>*>> outlines = {
      {"Z", &Monogram().outlines.at(0).points},
      {"E", &Monogram().outlines.at(1).points},
      {"K", &Monogram().outlines.at(2).points},
      {"emblem half", &EmblemHalf()},
  };
  for (const auto& [name, points] : outlines) {
    SCOPED_TRACE(name);
    ASSERT_GE(points->size(), 4u);
    EXPECT_LE(std::abs(points->back().x - points->front().x), 2);
    EXPECT_LE(std::abs(points->back().y - points->front().y), 2);
    const std::vector<TablePoint> polygon = Polygon(*points);
    ASSERT_GE(polygon.size(), 3u);
    EXPECT_EQ(FirstSelfContact(polygon), "");
  }
}

TEST(EmblemTable, FillsItsBoxAndReachesTheAxisOnlyAtTheTop) {
  const std::vector<TablePoint>& points = EmblemHalf();
  ASSERT_GE(points.size(), 3u);
  int x_min = points[0].x, x_max = points[0].x, y_min = points[0].y, y_max = points[0].y;
  for (const TablePoint p : points) {
    x_min = std::min(x_min, p.x);
    x_max = std::max(x_max, p.x);
    y_min = std::min(y_min, p.y);
    y_max = std::max(y_max, p.y);
  }
  EXPECT_EQ(x_min, 1667);
  EXPECT_EQ(x_max, 2895);
  EXPECT_EQ(y_min, 2381);
  EXPECT_EQ(y_max, 4125);
  // The mirrored half must stay clear of this one everywhere but at the top.
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    EXPECT_LT(points[i].x, x_max) << "point " << i << " at y " << points[i].y;
  }
  EXPECT_EQ(points.front().x, x_max);
  EXPECT_EQ(points.back().x, x_max);
  EXPECT_EQ(points.back().y, y_max);
  EXPECT_GT(MirrorAxis, x_max);
}

TEST(EmblemTable, PassesTheLandmarksInOrder) {
  const TablePoint landmarks[] = {
      {2895, 4123}, {2885, 4108}, {2870, 4071}, {2569, 3434}, {2758, 2855}, {1667, 2646},
      {2270, 2381}, {2842, 2771}, {2875, 3281}, {2893, 3967}, {2895, 4125},
  };
  const std::vector<TablePoint>& points = EmblemHalf();
  auto from = points.begin();
  for (const TablePoint landmark : landmarks) {
    const auto found = std::find_if(from, points.end(), At(landmark));
    ASSERT_TRUE(found != points.end()) << "missing (" << landmark.x << ", " << landmark.y << ")";
    from = found + 1;
  }
  EXPECT_TRUE(Same(points.front(), landmarks[0]));
  EXPECT_TRUE(Same(points.back(), landmarks[std::size(landmarks) - 1]));
}

// The screen fill of the half seeds two flood fills at these offsets, in multiples of the
// radius (cm), from the top of the axis; y grows downwards on the screen.
struct Seed {
  const char* lobe;
  double left_per_radius;
  double down_per_radius;
  double clear_from_radius_cm;  // two preview pixels clear of the outline from this radius
};

// The upper seed stands only 0.08 R beside the axis, which the outline must not reach,
// so no outline gives it two pixels of room below a radius of about 2 cm.
constexpr Seed kSeeds[] = {
    {"upper lobe", 0.08, 0.3, 2.0},
    {"lower lobe", 0.3, 0.75, 1.0},
};

Point SeedPoint(const Seed& seed) {
  const TablePoint top = EmblemHalf().back();
  return {top.x - seed.left_per_radius / 0.000508, top.y - seed.down_per_radius / 0.000508};
}

TEST(EmblemTable, EachFillSeedLiesWellInsideTheOutline) {
  const std::vector<TablePoint> polygon = Polygon(EmblemHalf());
  for (const Seed& seed : kSeeds) {
    SCOPED_TRACE(seed.lobe);
    const Point p = SeedPoint(seed);
    EXPECT_TRUE(Inside(polygon, p));
    EXPECT_GE(PreviewDistance(polygon, p, seed.clear_from_radius_cm), 2.0);
  }
}

TEST(EmblemTable, TheSeedsLieInLobesJoinedOnlyByANarrowNeck) {
  const std::vector<TablePoint> polygon = Polygon(EmblemHalf());
  EXPECT_TRUE(SegmentCrossesOutline(polygon, SeedPoint(kSeeds[0]), SeedPoint(kSeeds[1])));

  // The neck lies between the inner corner where the lower lobe leaves the upper one and
  // the axis side, which starts at the lower lobe's last point beside the axis.
  const std::vector<TablePoint>& points = EmblemHalf();
  const auto corner = std::find_if(points.begin(), points.end(), At({2758, 2855}));
  const auto axis_side = std::find_if(points.begin(), points.end(), At({2842, 2771}));
  ASSERT_TRUE(corner != points.end());
  ASSERT_TRUE(axis_side != points.end());
  double neck = INFINITY;
  for (auto it = axis_side; it + 1 != points.end(); ++it) {
    const double dx = (it + 1)->x - it->x, dy = (it + 1)->y - it->y;
    const double px = corner->x - it->x, py = corner->y - it->y;
    const double t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    neck = std::min(neck, std::hypot(px - t * dx, py - t * dy));
  }
  EXPECT_GE(neck, 60);
  EXPECT_LE(neck, 120);
}

}  // namespace
}  // namespace zek

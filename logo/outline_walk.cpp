/*
 * Reads a table of points and end marks entry by entry, placing each point on the page as the
 * start of a path or the end of a segment, and at an end mark hands the last point to the caller's
 * closing function.
 */
#include "logo/outline_walk.h"

#include <cstdlib>
#include <span>

#include "logo/outline_tables.h"

namespace zek {

namespace {

constexpr float kEndOfOutline = -5;
constexpr float kEndOfTable = -15;

float Mirror(float x) {
  constexpr float axis = MirrorAxis;
  // An x of 1667 lies 1278 left of the axis and comes out at 4223; an x on the axis or right of it
  // stays as it is.
  return axis + std::abs(x - axis);
}

}  // namespace

void DrawOutlineTable(DrawingDestination& destination, OutlineUse use, bool mirrored, float radius, float cx,
                      float cy, const std::function<void(PagePoint last)>& closeOutline) {
  const std::span<const TablePoint> table = use == OutlineUse::Monogram ? MonogramTable : EmblemTable;
  const bool monogram = use == OutlineUse::Monogram;
  const PlacedOutline placed = PlaceOutline(use, radius, cx, cy);

  // Table values are read as single-precision numbers; the terminator is tested on the
  // value as read, before any mirroring.
  auto page = [&](const TablePoint& p) {
    const float x = static_cast<float>(p.x), y = static_cast<float>(p.y);
    return LogoUnitsToPage(placed, mirrored ? Mirror(x) : x, y, PageHeight);
  };

  std::size_t i = 0;
  // The first entry is taken as a point without a test, so a table must not be empty or open with
  // an end mark.
  PagePoint current = page(table[i++]);
  destination.BeginPath(current);
  bool startNewPath = false;
  while (i < table.size()) {
    const TablePoint& p = table[i++];
    const float x = static_cast<float>(p.x);
    if (x == kEndOfOutline) {
      closeOutline(current);
      if (!monogram) return;
      // The next point has to begin a path of its own, or a segment would join two letters.
      startNewPath = true;
      continue;
    }
    if (x == kEndOfTable) {
      closeOutline(current);
      return;
    }
    current = page(p);
    if (startNewPath) {
      startNewPath = false;
      destination.BeginPath(current);
    } else {
      destination.LineTo(current, OutlineWidth, LineCap::Round);
    }
  }
}

}  // namespace zek

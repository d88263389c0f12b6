#include "logo/outline_walk.h"

#include <cstdlib>
#include <span>
#include <string>

#include "logo/fills.h"
#include "logo/outline_tables.h"
#include "platform/number_format.h"
#include "postscript/line_output.h"
#include "postscript/postscript_file.h"

namespace zek {

namespace {

constexpr float kEndOfOutline = -5;
constexpr float kEndOfTable = -15;

OutlineClosing ClosingOf(OutlineUse use, bool mirrored) {
  switch (use) {
    case OutlineUse::Monogram: return OutlineClosing::MonogramLetter;
    case OutlineUse::LogoEmblem: return mirrored ? OutlineClosing::EmblemRight : OutlineClosing::EmblemLeft;
    case OutlineUse::TitleEmblem: break;
  }
  return OutlineClosing::TitleEmblem;
}

float Mirror(float x) {
  constexpr float axis = MirrorAxis;
  return axis + std::abs(x - axis);
}

void BeginPath(ProgramState& state, PagePoint p) {
  const PostScriptPoint start = PageToPostScript(p, state.Drawing.Frame.PageHeight);
  WritePostScriptLine(state, "np" + NumberItem(start.x) + NumberItem(start.y) + "mt");
}

}  // namespace

void DrawScreenSegment(ProgramState& state, Services& services) {
  if (state.ScreenMode != Services::GraphicsMode) return;
  const DrawingState& d = state.Drawing;
  const ScreenPoint from = PageToScreen(d.CurrentPoint, d.Frame.ScreenScaleY);
  const ScreenPoint to = PageToScreen(d.NextPoint, d.Frame.ScreenScaleY);
  services.Graphics().Line(from.x, from.y, to.x, to.y, static_cast<int>(RoundHalfEven(d.ScreenColour)));
}

void DrawOutlineTable(ProgramState& state, Services& services, OutlineUse use, bool mirrored, float radius, float cx,
                      float cy) {
  const std::span<const TablePoint> table = use == OutlineUse::Monogram ? MonogramTable : EmblemTable;
  const bool monogram = use == OutlineUse::Monogram;
  const bool toFile = state.PostScript.OutputDevice == 1 && use != OutlineUse::TitleEmblem;
  const PlacedOutline placed = PlaceOutline(use, radius, cx, cy);
  DrawingState& d = state.Drawing;
  const OutlineClosing closing = ClosingOf(use, mirrored);

  // Table values are read as single-precision numbers; the terminator is tested on the
  // value as read, before any mirroring.
  auto page = [&](const TablePoint& p) {
    const float x = static_cast<float>(p.x), y = static_cast<float>(p.y);
    return LogoUnitsToPage(placed, mirrored ? Mirror(x) : x, y, d.Frame.PageHeight);
  };

  std::size_t i = 0;
  d.CurrentPoint = page(table[i++]);
  if (toFile) BeginPath(state, d.CurrentPoint);
  while (i < table.size()) {
    const TablePoint& p = table[i++];
    const float x = static_cast<float>(p.x);
    if (x == kEndOfOutline) {
      if (toFile) CloseOutline(state, closing);
      if (!monogram) return;
      d.StartNewPath = 1;
      continue;
    }
    if (x == kEndOfTable) {
      if (toFile) CloseOutline(state, closing);
      return;
    }
    d.NextPoint = page(p);
    if (d.StartNewPath == 1) {
      d.StartNewPath = 0;
      if (toFile) BeginPath(state, d.NextPoint);
    } else {
      if (toFile) EmitLineTo(state, d.NextPoint.X, d.NextPoint.Y, d.Frame.PageHeight, d.Frame.LineWidth, d.Frame.LineCap);
      DrawScreenSegment(state, services);
    }
    d.CurrentPoint = d.NextPoint;
  }
}

}  // namespace zek

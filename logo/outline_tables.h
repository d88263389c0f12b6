#pragma once
#include <span>
namespace zek {
struct TablePoint { int x; int y; };   // logo units, x rightwards, y upwards
// Three closed letter outlines; each ended by {-5,-5} except the last, ended by {-15,-15}.
extern const std::span<const TablePoint> MonogramTable;
// The emblem's left half: one closed outline ended by {-5,-5}. The right half is its mirror.
extern const std::span<const TablePoint> EmblemTable;
inline constexpr int MirrorAxis = 2945;
}

#pragma once
#include <filesystem>
#include <string>

namespace zek::test {

// Ghostscript stands in for the PostScript printer in the tests.
bool HaveGhostscript();

struct GhostscriptResult {
  std::string errors;         // what it printed on standard output, where its errors go
  bool boxFound = false;      // something was drawn
  double box[4] = {0, 0, 0, 0};  // the drawn box in points: llx lly urx ury
};

// Runs a file through Ghostscript's bounding-box device.
GhostscriptResult RunGhostscriptBbox(const std::filesystem::path& file);

// Ghostscript's stand-in for Helvetica-Bold has taller capitals than the real face (729
// thousandths of the size against 718), so the tops of a large logo's upper wording may
// pass the rounded EPS box by a fraction of a point.
inline constexpr double GhostscriptFontSlack = 0.5;

}  // namespace zek::test

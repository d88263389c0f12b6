#pragma once
#include <string>
#include <vector>

#include "platform/program_state.h"
#include "platform/services.h"

namespace zek {

// Ends a generation run: finishes ZEK-LOGO.PS, makes ZEK-LOGO.EPS from it, reports, and
// waits for a key (F1 shows the help). Returns when the program is to start afresh.
void CompletePage(ProgramState& state, Services& services);

// The EPS bounding box in points: the logo's circle with a margin of 0.1 cm on every
// side, from the radius and the centre in cm (x from the left edge, y from the bottom
// edge), each value rounded halves to even. It may reach beyond the page.
struct EpsBox {
  long long llx = 0, lly = 0, urx = 0, ury = 0;
};
EpsBox EpsBoundingBox(float radius, float centreX, float centreYFromBottom);

// The lines of ZEK-LOGO.PS that form the EPS body: copying stops at the first line that
// contains "showpage" (left out), and lines that contain "%!" are skipped.
std::vector<std::string> EpsBodyLines(const std::vector<std::string>& postScriptLines);

}  // namespace zek

#pragma once
#include <string>
#include <vector>

#include "postscript/postscript_writer.h"

namespace zek {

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

// Ends the files of a run: "showpage" ends ZEK-LOGO.PS, which then replaces the earlier
// file, and ZEK-LOGO.EPS is made from it with `box` and the creation date (mm-dd-yyyy).
// Should ZEK-LOGO.EPS fail, the earlier ZEK-LOGO.PS is put back. Failures throw FatalError.
void CompletePostScriptFiles(PostScriptWriter& postScript, const EpsBox& box, const std::string& creationDate);

}  // namespace zek

#pragma once
#include <string>
#include <vector>

#include "drawing/page_geometry.h"

namespace zek {

// The lines of ZEK-LOGO.PS that form the EPS body: copying stops at the first line that
// contains "showpage" (left out), and lines that contain "%!" are skipped.
std::vector<std::string> EpsBodyLines(const std::vector<std::string>& postScriptLines);

// The lines of ZEK-LOGO.EPS for the lines of ZEK-LOGO.PS: the structuring header with
// `box` and the creation date (mm-dd-yyyy), the body, and the trailer.
std::vector<std::string> EpsFileLines(const std::vector<std::string>& postScriptLines, const EpsBox& box,
                                      const std::string& creationDate);

// The bytes of a text file of `lines`, every line ended by CR LF, as both files have them.
std::string TextFileBytes(const std::vector<std::string>& lines);

}  // namespace zek

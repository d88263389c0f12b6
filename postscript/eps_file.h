#pragma once
#include <string>
#include <vector>

#include "drawing/page_geometry.h"
#include "drawing/paper.h"

namespace zek {

// The lines of ZEK-LOGO.PS that form the EPS body: copying stops at the first line that
// contains "showpage" (left out), and lines that contain "%!" are skipped.
std::vector<std::string> EpsBodyLines(const std::vector<std::string>& postScriptLines);

// The lines of ZEK-LOGO.EPS for the writer's lines (ZEK-LOGO.PS of the original page): the
// structuring header with `box` and the creation date (mm-dd-yyyy), and for A4 or Letter
// the paper (%%DocumentMedia), the body, and the trailer.
std::vector<std::string> EpsFileLines(const std::vector<std::string>& postScriptLines, const EpsBox& box,
                                      const std::string& creationDate, PaperSize paper = PaperSize::Original);

// The lines of ZEK-LOGO.PS for the paper: the writer's lines as they are for the original
// page; for A4 or Letter, a structuring header that names the paper (%%DocumentMedia) in
// place of the first line ("%!"), and a setpagedevice of its size before the drawing, so
// that a printer neither clips nor shifts the logo.
std::vector<std::string> PostScriptFileLines(const std::vector<std::string>& postScriptLines, PaperSize paper);

// The bytes of a text file of `lines`, every line ended by CR LF, as both files have them.
std::string TextFileBytes(const std::vector<std::string>& lines);

}  // namespace zek

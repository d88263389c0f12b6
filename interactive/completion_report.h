#pragma once
#include <vector>

#include "console/services.h"
#include "logo/render.h"

namespace zek {

// Ends a generation run: the report beside the preview (ShowCompletionReport), then the
// wait for a key, where F1 shows the help. Returns when the program is to start afresh.
void ReportCompletion(Services& services, const std::vector<FileFormat>& saved);

// The report alone: which PostScript files were saved, or that none were, then the other
// files saved, one a row below them, and the keys.
void ShowCompletionReport(Services& services, const std::vector<FileFormat>& saved);

// The graphics screen as a generation run of `options` that saved `saved` leaves it at
// its last key wait: the page, the logo and the report (make's preview).
void ShowFinishedRun(Services& services, const LogoOptions& options, const std::vector<FileFormat>& saved);

}  // namespace zek

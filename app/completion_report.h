#pragma once
#include "console/services.h"

namespace zek {

// Ends a generation run: the report beside the preview (ShowCompletionReport), then the
// wait for a key, where F1 shows the help. Returns when the program is to start afresh.
void ReportCompletion(Services& services, bool psSaved, bool epsSaved);

// The report alone: which PostScript files were saved, or that none were, and the keys.
void ShowCompletionReport(Services& services, bool psSaved, bool epsSaved);

}  // namespace zek

#pragma once
#include "logo/logo_options.h"
#include "platform/services.h"
#include "postscript/postscript_writer.h"

namespace zek {

// Ends a generation run: completes ZEK-LOGO.PS and makes ZEK-LOGO.EPS from it when the
// run writes files (`postScript` is its file), reports beside the preview, and waits for
// a key (F1 shows the help). Returns when the program is to start afresh.
void CompletePage(const LogoOptions& options, Services& services, PostScriptWriter* postScript);

// The report and the key wait alone, for a run whose files are written otherwise (make's,
// which may write either PostScript file without the other).
void ReportCompletion(Services& services, bool psSaved, bool epsSaved);

}  // namespace zek

#pragma once
#include <memory>

#include "postscript/postscript_writer.h"

namespace zek {

// The two files of a run, in the current folder.
inline constexpr const char* PostScriptFileName = "ZEK-LOGO.PS";
inline constexpr const char* EpsFileName = "ZEK-LOGO.EPS";

// The PostScript output of a run: ZEK-LOGO.PS created (replacing any earlier file only
// when the run completes it) and its 39-line prolog written. A file that cannot be
// created or written throws FatalError.
std::unique_ptr<PostScriptWriter> BeginPostScriptFile();

}  // namespace zek

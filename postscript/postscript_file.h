#pragma once
#include <string_view>

#include "platform/program_state.h"
#include "platform/services.h"

namespace zek {

// The two files of a run, in the current folder.
inline constexpr const char* PostScriptFileName = "ZEK-LOGO.PS";
inline constexpr const char* EpsFileName = "ZEK-LOGO.EPS";

// Opens the PostScript output of a run: a blank console line in colour 15, OutputDevice 1,
// ZEK-LOGO.PS created (replacing any earlier file only when the run completes it) and its
// 39-line prolog written. A file that cannot be created or written throws FatalError.
void BeginPostScriptFile(ProgramState& state, Services& services);

// Appends one line (CR LF is added) to the open PostScript file. Lines are built from
// text items as they are and numbers through NumberItem, which carry their own blanks:
// NumberItem(x) + NumberItem(y) + "mt". Callers test OutputDevice first; writing with no
// file open is a fault of the program and throws FatalError.
void WritePostScriptLine(ProgramState& state, std::string_view line);

}  // namespace zek

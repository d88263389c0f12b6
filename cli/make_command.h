#pragma once
#include <optional>
#include <string>
#include <vector>

#include "cli/interactive_program.h"
#include "logo/render.h"

namespace zek {

// The usage lines of `make` and the text on its options, which `zek-logo make --help`
// shows and the program's help includes.
extern const char* const MakeUsage;
extern const std::string MakeHelp;

// `zek-logo make [options]`: the generation run of the dialog, from options instead of
// answers, in this process and without a screen or keys. `args` are the words after
// "make". Gives the exit status: 0 done, 1 a file could not be written (the message on
// standard error), 2 a bad option or a malformed SOURCE_DATE_EPOCH, before any file is
// touched. The preview is the screen that `program` shows at the end of the same run.
int RunMakeCommand(const std::vector<std::string>& args, const InteractiveProgram& program);

// The settings of the files at `dpi`: SOURCE_DATE_EPOCH's date, else today's; a malformed
// SOURCE_DATE_EPOCH is refused (MalformedSourceDate).
Result<RenderSettings> FileSettings(int dpi);

// Whether `args` are a good command line of make's options, so that one given without
// "make" can be told where it belongs.
bool AreMakeOptions(const std::vector<std::string>& args);

// What RunMakeCommand reads before it does anything: nothing when `args` are a good
// command line of make's options, else the fault that it would tell.
Result<void> ReadMakeOptions(const std::vector<std::string>& args);

}  // namespace zek

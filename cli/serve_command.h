#pragma once
#include <string>
#include <vector>

#include "base/result.h"

namespace zek {

// The usage lines of `serve` and the text on its options, for the program's help.
extern const char* const ServeUsage;
extern const char* const ServeHelp;

// `zek-logo serve [options]`: the logo maker as a web page. `args` are the words after
// "serve". Gives the exit status: 0 after SIGTERM or SIGINT, 1 when it cannot listen,
// 2 for a bad option or a malformed SOURCE_DATE_EPOCH.
int RunServeCommand(const std::vector<std::string>& args);

// What RunServeCommand reads before it does anything: nothing when `args` are a good
// command line of serve's options, else the fault that it would tell.
Result<void> ReadServeOptions(const std::vector<std::string>& args);

}  // namespace zek

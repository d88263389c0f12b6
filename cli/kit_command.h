#pragma once
#include <string>
#include <vector>

#include "base/result.h"

namespace zek {

// The usage lines of `kit` and the text on its options, for the program's help.
extern const char* const KitUsage;
extern const char* const KitHelp;

// `zek-logo kit [options]`: the brand kit (kit/kit_files.h) written as the folder
// ZEK-LOGO-KIT, or with --zip as ZEK-LOGO-KIT.ZIP, all or nothing. `args` are the words
// after "kit". Gives the exit status: 0 done, 1 the kit could not be made or written (the
// message on standard error), 2 a bad option, a profile that is none or a malformed
// SOURCE_DATE_EPOCH, before anything is touched.
int RunKitCommand(const std::vector<std::string>& args);

// What RunKitCommand reads before it does anything: nothing when `args` are a good command
// line of kit's options, else the fault that it would tell.
Result<void> ReadKitOptions(const std::vector<std::string>& args);

}  // namespace zek

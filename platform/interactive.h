#pragma once
#include <memory>
#include <string>

#include "platform/backend.h"

namespace zek {

// The back end for a person at the machine: the window when a display opens, else the
// terminal when standard input and output are terminals (the terminal only, with
// textOnly). Null, with the reason, when neither can start.
std::unique_ptr<Backend> OpenInteractiveBackend(bool textOnly, std::string& reason);

}  // namespace zek

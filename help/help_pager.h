#pragma once
#include "platform/services.h"

namespace zek {

// Shows the help text in a window over the screen; returns after F1 or Enter with the
// screen as it was.
void HelpPager(Services& services, int screenMode);

}  // namespace zek

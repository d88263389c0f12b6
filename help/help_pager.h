#pragma once
#include "console/services.h"

namespace zek {

// Shows the help text in a window over the screen that the services show (graphics or
// text); returns after F1 or Enter with the screen as it was.
void HelpPager(Services& services);

}  // namespace zek

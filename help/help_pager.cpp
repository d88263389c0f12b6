#include "help/help_pager.h"

namespace zek {

void HelpPager(Services&, int) {}

}  // namespace zek

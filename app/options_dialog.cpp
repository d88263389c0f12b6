#include "app/options_dialog.h"

namespace zek {

void RunOptionsDialog(ProgramState&, Services&) {}

}  // namespace zek

#include "postscript/page_completion.h"

namespace zek {

void CompletePage(ProgramState&, Services&) {}

}  // namespace zek

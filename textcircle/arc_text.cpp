#include "textcircle/arc_text.h"

namespace zek {

void ArcText(ProgramState&, Services&, std::string_view, int, float, float, float, float, float, float) {}

}  // namespace zek

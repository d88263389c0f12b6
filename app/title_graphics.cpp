#include "app/title_graphics.h"

namespace zek {

// The title graphics are not drawn yet; the menu shows its text alone.
void DrawTitleGraphics(ProgramState&, Services&) {}
void DrawMenuBullet(Services&, int) {}
void ShadeMonogram(Services&) {}
void SparkleStep(Services&) {}

}  // namespace zek

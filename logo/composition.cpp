#include "logo/composition.h"

#include "postscript/page_completion.h"

namespace zek {

// The logo's drawing is not here yet: the run goes straight on to the page completion.
void DrawGenerationPage(ProgramState& state, Services& services) { DrawLogo(state, services); }

void DrawLogo(ProgramState& state, Services& services) {
  if (state.Drawing.TitleLogo == 1) return;
  CompletePage(state, services);
}

void DrawTitleEmblem(ProgramState&, Services&) {}

}  // namespace zek

#include "logo/composition.h"

#include "logo/fills.h"
#include "logo/outline_walk.h"
#include "logo/page_frame.h"
#include "postscript/line_output.h"
#include "postscript/page_completion.h"
#include "textcircle/arc_text.h"

namespace zek {

namespace {

constexpr int kWordingFontCode = 4;  // Helvetica-Bold

bool ColourFile(const ProgramState& state) {
  return state.Options.ColourScheme == 2 && state.PostScript.OutputDevice == 1;
}

void DrawPreviewPage(ProgramState& state, Services& services) {
  GraphicsScreen& g = services.Graphics();
  const float bottom = state.Drawing.Frame.ScreenHeight - 1;
  g.Line(50, 1, 344, 1, 15);
  g.Line(344, 1, 344, bottom, 15);
  g.Line(344, bottom, 50, bottom, 15);
  g.Line(50, bottom, 50, 1, 15);
  g.FloodFill(80, 50, 15, 15);
  services.Colour(0);
}

void DrawSeparatorDots(ProgramState& state, Services& services) {
  const LogoOptions& o = state.Options;
  DrawingState& d = state.Drawing;
  for (int i = 1; i <= 2; ++i) {
    const float theta = i == 1 ? 180 + d.DotAngleOffset : 360 - d.DotAngleOffset;
    float half = d.WordingFontSize * 1.27f;
    half = half / 72;
    const float dotSize = half / 5;
    const PagePoint centre = PolarToPage(theta, o.Radius - half, o.CentreX, o.CentreY, d.Frame.PageHeight);
    EmitDot(state, centre.X, centre.Y, d.Frame.PageHeight, dotSize);
    if (state.ScreenMode == Services::GraphicsMode) {
      const ScreenPoint s = PageToScreen(centre, d.Frame.ScreenScaleY);
      services.Graphics().Circle(s.x, s.y, o.Radius * 0.28f, 0);
      services.Graphics().FloodFill(s.x, s.y, 0, 0);
    }
  }
}

void DrawEmblemHalf(ProgramState& state, Services& services, OutlineUse use, bool rightHalf, int fillColour) {
  const LogoOptions& o = state.Options;
  DrawOutlineTable(state, services, use, rightHalf, o.Radius, o.CentreX, o.CentreY);
  FillEmblemHalf(state, services, rightHalf, fillColour);
}

}  // namespace

void DrawGenerationPage(ProgramState& state, Services& services) {
  SetFrameBlock(state.Drawing.Frame);
  state.Drawing.ScreenColour = 0;
  services.Width80();
  services.Colour(7);
  services.Clear();
  if (state.ScreenMode == Services::GraphicsMode) DrawPreviewPage(state, services);
  DrawLogo(state, services);
}

void DrawLogo(ProgramState& state, Services& services) {
  const LogoOptions& o = state.Options;
  DrawingState& d = state.Drawing;
  d.FontCode = kWordingFontCode;
  if (o.Language == "1" || o.Language == "2") {
    d.WordingFontSize = WordingFontSize(o.Radius, o.WordingSizeFactor);
    d.DotAngleOffset = o.Language == "1" ? 5 : 25;
  }

  if (ColourFile(state)) SetColour(state, 0, 0, 0);
  ArcText(state, services, o.LowerWording, d.FontCode, d.WordingFontSize, 270, 180, o.Radius, o.CentreX, o.CentreY);
  d.Frame.PageHeight = 29;
  if (ColourFile(state)) SetColour(state, 0, 0, 0);
  ArcText(state, services, o.UpperWording, d.FontCode, d.WordingFontSize, 90, 0, o.Radius, o.CentreX, o.CentreY);

  DrawOutlineTable(state, services, OutlineUse::Monogram, false, o.Radius, o.CentreX, o.CentreY);
  DrawSeparatorDots(state, services);

  if (ColourFile(state)) SetColour(state, 16, 32, 0);
  DrawEmblemHalf(state, services, OutlineUse::LogoEmblem, false, EmblemFillColour(state, false));
  if (ColourFile(state)) SetColour(state, 32, 0, 0);
  DrawEmblemHalf(state, services, OutlineUse::LogoEmblem, true, EmblemFillColour(state, true));

  if (d.TitleLogo == 1) return;
  CompletePage(state, services);
}

void DrawTitleEmblem(ProgramState& state, Services& services) {
  DrawEmblemHalf(state, services, OutlineUse::TitleEmblem, false, 2);
  DrawEmblemHalf(state, services, OutlineUse::TitleEmblem, true, 6);
}

void SetTitleEmblemPresets(ProgramState& state) {
  state.Options.Radius = 3;
  state.Options.CentreX = 26;
  state.Options.CentreY = state.Drawing.Frame.PageHeight - 2.75f;
  state.Drawing.ScreenColour = 8;
}

void SetTitleLogoPresets(ProgramState& state) {
  state.Options.Radius = 10;
  state.Options.CentreX = 17;
  state.Options.CentreY = state.Drawing.Frame.PageHeight - 21;
  state.Drawing.ScreenColour = 10;
  state.Options.ColourScheme = 2;
  state.Drawing.TitleLogo = 1;
}

}  // namespace zek

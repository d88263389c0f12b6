#pragma once
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "drawing/destination.h"
#include "drawing/outline.h"
#include "printfile/output_profile.h"

namespace zek {

// The spot colours that the emblem halves take on request, named as a print shop's
// colour swatch would be.
inline constexpr std::string_view SpotDarkGreen = "ZEK Dark Green";
inline constexpr std::string_view SpotDarkRed = "ZEK Dark Red";
inline constexpr std::string_view SpotWhite = "White";

// A spot colour: its name, and the process inks that stand in for it on a press without
// that plate (the emblem colour converted as the process colours are).
struct SpotColour {
  std::string Name;
  Cmyk Alternate;
};

// The page's drawing for a press, as the content of a PDF page in CMYK. Black, and the
// greys of the black/white scheme, are black ink alone (K = 1 - grey), as is any RGB grey;
// other RGB colours, the emblem's, are converted into the output profile's CMYK, or with
// `spotColours` the emblem halves are filled in the spot colours SpotDarkGreen (the left
// half) and SpotDarkRed (the right). The letters become filled outlines, those that
// `textOutline` gives (the files' own, fonts/text_outline.h), so no font is needed
// to show them. With `whiteInk` white (K = 0, no process ink) is the spot colour
// SpotWhite, a plate of white ink for dark or clear stock, whose alternate is no ink.
//
// The geometry is the PostScript file's: positions, the dots' widths and the font scale are
// the whole dots (1/300 inch) that it writes, the content scaling them by 0.24 into points
// from the lower-left page corner. A font that is missing throws FatalError.
//
// Solid black (black ink alone at full strength: the wording, the monogram, the dots)
// overprints, so that a logo placed on a tint shows no white halo where the plates do not
// meet; every other colour knocks out what lies under it, the emblem's inks and white
// above all (white that overprinted would vanish). The ExtGState resources /Overprint and
// /Knockout switch between the two, when Overprints() says the content uses them.
class PrintDrawing final : public DrawingDestination {
 public:
  PrintDrawing(const OutputProfile& profile, bool spotColours, TextOutlineFunction textOutline, bool whiteInk = false);

  void SetGrey(float level) override;
  void SetRgbColour(float red, float green, float blue) override;
  void BeginPath(PagePoint start) override;
  void LineTo(PagePoint to, float width, LineCap cap) override;
  void FillPath(const PathFill& fill) override;
  void FillPathGrey(float level, const PathFill& fill) override;
  void Dot(PagePoint centre, float size, float previewRadius) override;
  void Text(std::string_view text, PagePoint baselineStart, PagePoint bandCentre, float angle, float size,
            Font font) override;

  // A round sticker's parts, in cm from the lower-left page corner: the white disc that
  // lies under the logo (drawn before it), and the cut line over it (after it), a thin
  // stroke in the spot colour CutContour that overprints, as cutting plotters ask.
  void StickerGround(double centreX, double centreY, double radius);
  void CutContour(double centreX, double centreY, double radius);

  // The page's content stream. Spot colour i is the colour space resource /Spot<i>.
  std::string Content() const;
  const std::vector<SpotColour>& Spots() const { return spots_; }
  // Whether the content switches overprinting with /Overprint and /Knockout.
  bool Overprints() const { return overprints_; }

 private:
  // The operators that set the current colour for filling (`stroke` false) or stroking.
  std::string InkOperators(const PathFill* fill, bool stroke);
  std::string SpotOperators(std::string_view name, const Cmyk& alternate, bool stroke);
  void SetInk(const PathFill* fill, bool stroke);
  Cmyk ProcessColour() const;
  void SetOverprint(bool on);
  // The index of the spot colour `name`, added with `alternate` when new.
  size_t SpotIndex(std::string_view name, const Cmyk& alternate);
  // A circle's path in dots, as four curves.
  std::string Circle(double centreX, double centreY, double radius) const;

  const OutputProfile& profile_;
  bool spotColours_;
  TextOutlineFunction textOutline_;
  bool whiteInk_;
  bool rgb_ = false;
  float grey_ = 0;                        // the current colour when not rgb_
  float red_ = 0, green_ = 0, blue_ = 0;  // when rgb_, over 63
  mutable std::map<std::tuple<float, float, float>, Cmyk> converted_;
  std::vector<SpotColour> spots_;
  std::string path_;  // the current path's operators
  std::string content_;
  std::string fillInk_, strokeInk_;  // as last set
  long long lineWidth_ = -1;
  bool roundCaps_ = false;
  bool overprint_ = false;   // the graphics state's
  bool overprints_ = false;  // whether the content ever set it
};

// The name of the cut line's spot colour, as cutting plotters and their software know it.
inline constexpr std::string_view CutContourName = "CutContour";

}  // namespace zek

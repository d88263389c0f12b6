#pragma once
#include <string>
#include <vector>

#include "kit/letterhead.h"
#include "logo/logo_options.h"

namespace zek {

// Slide templates for presentation programs, 16:9 (33.867 x 19.05 cm): a title layout, a
// content layout and a section layout, each with the logo where it stands on that layout,
// on a light ground (the colour logo on white) or a dark one (the white logo on the dark
// green), with a slide of each as an example. The logo is on the masters, so that every
// slide made from a layout has it: an OpenDocument presentation (.ODP) has a master page
// a layout, its logo SVG with the PNG as the fallback picture; an Office Open XML one
// (.PPTX) a slide master with the content layout's logo and a layout each, the title and
// section layouts with their own logo, as the PNG with the SVG for the suites that read it.
// The text is Arial, which the office suites have or set in a font of the same widths,
// and tagged in the wording's language. They are packages of XML parts, which the caller
// packs into a ZIP archive in their order.

enum class SlideGround { Light, Dark };

// The example slides' words in the wording's language.
struct SlideWords {
  std::string TalkTitle, TalkSubtitle, SlideTitle, FirstPoint, SecondPoint, SectionTitle, SectionSubtitle;
};
SlideWords SlideWordsOf(LogoLanguage language);

struct SlideDeck {
  SlideGround Ground = SlideGround::Light;
  std::string Title;  // the presentation's, "KORVALD ... slides"
  std::string LanguageTag;  // "en-GB"
  // The logo in the ground's version: the colour one on light, the white one on dark. Its
  // PNG is drawn for the largest place it takes (the title slide's) on a screen 3840
  // pixels wide.
  LetterheadLogo Logo;
  SlideWords Words;
};

inline constexpr double SlideWidthCm = 33.867, SlideHeightCm = 19.05;
// The PNG's pixels across the logo's circle, for the title slide's circle on a 3840-pixel screen.
inline constexpr int SlideLogoPixels = 1024;

// Where a layout has the logo: its circle's centre and diameter in cm from the slide's
// top-left corner.
struct SlideLogoPlace {
  const char* Layout;  // "title", "content", "section"
  double CentreX, CentreY, Diameter;
};
std::vector<SlideLogoPlace> SlideLogoPlaces();

std::vector<PackagePart> OdpSlides(const SlideDeck& deck);
std::vector<PackagePart> PptxSlides(const SlideDeck& deck);

}  // namespace zek

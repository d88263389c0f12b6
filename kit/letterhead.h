#pragma once
#include <string>
#include <vector>

namespace zek {

// Letterhead templates for office suites: an empty page with the logo in its header, at
// the top right corner, 1.5 cm from the paper's top and right edges and 3 cm wide, and the
// organisation's name in its footer. An OpenDocument text (.ODT) carries the logo as SVG;
// an Office Open XML document (.DOCX) as a PNG with the SVG beside it, which the suites
// that read SVG show instead. Both are packages of XML parts, which the caller packs into
// a ZIP archive in their order.

enum class LetterPaper { A4, Letter };

// The logo's picture, the SVG and the PNG of the same drawing, and where its circle lies
// in it, in cm from the picture's top-left corner: the header places the circle, not the
// picture's margin, 1.5 cm from the edges.
struct LetterheadLogo {
  std::string Svg, Png;
  double WidthCm = 0, HeightCm = 0;  // the picture's
  double InkLeftCm = 0, InkTopCm = 0, InkWidthCm = 0;
  std::string Description;  // what the picture shows, for screen readers
};

struct Letterhead {
  LetterPaper Paper = LetterPaper::A4;
  std::string Organisation;  // the footer's line
  LetterheadLogo Logo;
  std::string Title;                   // the document's, "KORVALD ... letterhead"
  std::string LanguageTag = "en-GB";   // the text's language, as suites check spelling in it
};

// The logo's width and its distance from the paper's top and right edges, in cm.
inline constexpr double LetterheadLogoWidthCm = 3, LetterheadLogoEdgeCm = 1.5;

// One part of a package: its path inside and its bytes; a Stored part is kept
// uncompressed (an OpenDocument package's "mimetype", which comes first).
struct PackagePart {
  std::string Path;
  std::string Bytes;
  bool Stored = false;
};

std::vector<PackagePart> OdtLetterhead(const Letterhead& letterhead);
std::vector<PackagePart> DocxLetterhead(const Letterhead& letterhead);

}  // namespace zek

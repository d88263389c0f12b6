#pragma once
#include <string>

#include "kit/letterhead.h"

namespace zek {

// What the office packages of the kit share (the letterheads, the letter templates, the
// slides): the lengths as their XML writes them, the namespaces, and the logo's picture
// placed in a letter's header.

inline constexpr const char* XmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// The namespaces of an OpenDocument part, and its version, as attributes of its root.
extern const char* const OdfNamespaces;
inline constexpr const char* WordMainNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr const char* OfficeRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char* PackageRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";

// A length as the XML writes it: at most three decimals, no trailing zeros ("2.5").
std::string XmlDecimal(double value);
std::string Cm(double cm);  // "2.5cm"
// Office Open XML's units: twentieths of a point, and English Metric Units (360000 a cm).
std::string Twips(double cm);
std::string Emu(double cm);

// An Office Open XML relationship of one of the office document's types ("styles").
std::string Relationship(const char* id, const char* type, const char* target);

struct PaperCm {
  double Width, Height;
};
PaperCm PaperSizeOf(LetterPaper paper);

// A box on a page or a slide, in cm from its top-left corner.
struct CmBox {
  double X, Y, Width, Height;
};
// The box as an OpenDocument frame's attributes: " svg:x=\"1cm\" svg:y=... svg:height=...".
std::string OdfBox(const CmBox& box);

// The box of the logo's picture whose circle is `inkWidth` across with its top-left corner
// at (inkLeft, inkTop): the picture scaled so, its margins around the circle with it.
CmBox LogoPictureBox(const LetterheadLogo& logo, double inkLeft, double inkTop, double inkWidth);

// Where the letter's logo goes on the page, and its size: its circle LetterheadLogoEdgeCm
// from the top and right edges, LetterheadLogoWidthCm wide.
CmBox LetterLogoBoxOf(const Letterhead& letterhead);

// The OpenDocument style of the logo's frame, named "Logo", for the automatic styles; and
// the frame itself, anchored to the header's paragraph, its picture Pictures/logo.svg.
extern const char* const OdfLogoStyle;
std::string OdfLogoFrame(const Letterhead& letterhead);

// The logo as a run of a header's paragraph in Office Open XML, anchored to the page: the
// PNG of relationship rId1, with the SVG of rId2 for the suites that read it; and the
// header's relationships to media/logo.png and media/logo.svg.
std::string DocxLogoRun(const Letterhead& letterhead);
std::string DocxLogoRelationships();
// A header of the logo alone, as DocxLogoRun places it.
std::string DocxLogoHeader(const Letterhead& letterhead);

// The font, the paragraphs' default in the language of `languageTag` ("en-GB") and the
// Standard, Header and Footer paragraph styles, from the font faces' declaration to the
// last of these styles inside office:styles, which the caller goes on and closes.
std::string OdfBaseStyles(const std::string& languageTag);
// "en-GB" as OpenDocument's language and country attributes.
std::string OdfLanguage(const std::string& languageTag);
// The manifest of a package of content, styles, meta and Pictures/logo.svg, and of
// Pictures/logo.png when `withPng`.
std::string OdfManifest(const char* mediaType, bool withPng = false);

// The styles part up to its Normal, Header and Footer styles, in the language of
// `languageTag`, which the caller goes on and closes with </w:styles>.
std::string DocxBaseStyles(const std::string& languageTag);
// The package's relationships to its main part, `main`, and docProps/core.xml.
std::string DocxPackageRelationships(const char* main = "word/document.xml");
// The content types' part up to its defaults (relationships, XML, PNG, SVG), which the
// caller goes on with its overrides and closes with </Types>.
std::string ContentTypesHead();
// The core properties: the title (markup already), the program as creator, the language.
std::string CoreProperties(const std::string& title, const std::string& languageTag);
// A footer of the organisation's name.
std::string DocxFooter(const std::string& organisation);

// The header's and footer's namespaces, for a w:hdr or w:ftr root.
extern const char* const DocxDrawingNamespaces;

}  // namespace zek

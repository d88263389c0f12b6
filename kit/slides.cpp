/*
 * Makes one three-slide presentation in two formats from a single table, kLayouts, which says
 * where the logo, title and body of each layout stand. OdpSlides and PptxSlides each return the
 * parts of a package; the helpers above them write one part or fragment each and keep no state. In
 * both formats the masters or layouts carry the logo, and one example slide per layout carries the
 * words. The parts point at each other by path, style name and relationship id, so a change to one
 * of these has to be made on both sides.
 */
#include "kit/slides.h"

#include "base/markup_text.h"
#include "kit/kit_words.h"
#include "kit/office_xml.h"

namespace zek {

// The initialiser goes by position, so the order of the words must follow the order of the fields
// in SlideWords.
SlideWords SlideWordsOf(LogoLanguage language) {
  const KitWords words(language);
  return {words("Title of the talk"), words("Speaker, place and date"), words("Title of the slide"),
          words("First point"),       words("Second point"),            words("Section title"),
          words("What the section is about")};
}

namespace {

// A layout: where its logo, its title and its body stand, and their sizes in points.
struct Layout {
  // Also the stem of the OpenDocument style names ("Title-title", "Title-outline1") and of the
  // page layout's name ("TitleLayout"). Each is built from this field where it is defined and
  // where it is used, so they stay in step.
  const char* Name;  // the master page's, in the OpenDocument presentation
  // Gives the centre and diameter of the circle in cm, not the corner of the picture; PictureBox
  // converts it.
  SlideLogoPlace Logo;
  CmBox Title, Body;
  int TitleSize, BodySize;
  // Decides more than the text: it also picks the OpenDocument placeholder class, the style and
  // the title's vertical alignment.
  bool BodyIsList;  // the content's points; else a subtitle
};

// The content layout's logo, top right, is the slide master's in Office Open XML.
const Layout kLayouts[] = {
    {"Title", {"title", 6.8, 9.525, 8}, {12.5, 5.6, 19.8, 4}, {12.5, 9.9, 19.8, 3}, 40, 20, false},
    {"Content", {"content", SlideWidthCm - 2.1, 2.1, 2.4}, {1.5, 0.9, 27.5, 2.4}, {1.5, 3.9, 30.8, 13.6}, 32, 24, true},
    {"Section", {"section", SlideWidthCm - 2.6, SlideHeightCm - 2.6, 3.2}, {2, 6.4, 26, 3.4}, {2, 9.9, 26, 2.4}, 40, 20,
     false},
};
// Refers to the table's own element, since PptxLayout recognises the content layout by its
// address. If the rows of kLayouts are reordered, this index, the tests against kLayouts[0] and
// the rows of kKinds have to follow.
constexpr const Layout& kContent = kLayouts[1];

// The picture's box for the logo's circle at `place`.
CmBox PictureBox(const LetterheadLogo& logo, const SlideLogoPlace& place) {
  // Steps from the centre to the top-left corner of the circle: the title layout's 6.8 and 9.525
  // with a diameter of 8 give 2.8 and 5.525. LogoPictureBox then adds the picture's margins around
  // it.
  return LogoPictureBox(logo, place.CentreX - place.Diameter / 2, place.CentreY - place.Diameter / 2, place.Diameter);
}

// Six hex digits without "#". Office Open XML takes them as they are, and the OpenDocument
// functions put the "#" in front.
struct Colours {
  const char *Ground, *Title, *Text;  // "FFFFFF"
};
Colours ColoursOf(SlideGround ground) {
  // Any ground other than Light gives white text on green. The green is written again as an accent
  // and link colour in PptxTheme, so a new shade must be changed there too.
  return ground == SlideGround::Light ? Colours{"FFFFFF", "1A1A1A", "333333"} : Colours{"418200", "FFFFFF", "FFFFFF"};
}

// The example slide's title and body for a layout.
std::string TitleOf(const SlideWords& words, const Layout& layout) {
  // The title layout is recognised by its address, so `layout` must be a reference into kLayouts;
  // a copy of the first row would get the section's title.
  return layout.BodyIsList ? words.SlideTitle : &layout == &kLayouts[0] ? words.TalkTitle : words.SectionTitle;
}
// Gives two lines for the list and exactly one otherwise, so the callers' loops always produce at
// least one paragraph.
std::vector<std::string> BodyOf(const SlideWords& words, const Layout& layout) {
  if (layout.BodyIsList) return {words.FirstPoint, words.SecondPoint};
  return {&layout == &kLayouts[0] ? words.TalkSubtitle : words.SectionSubtitle};
}

// ---- OpenDocument

constexpr const char* kPresentationNamespace =
    " xmlns:presentation=\"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0\"";

// Writes three styles for each layout. The subtitle and outline styles look the same but both are
// needed: the master pages name "-outline1" for every layout, while OdpContent names "-subtitle"
// where the body is not a list.
std::string OdpPresentationStyles(const SlideDeck& deck) {
  const Colours colours = ColoursOf(deck.Ground);
  std::string styles;
  // Appends to `styles` by reference. `align` is the vertical alignment of the text within its
  // box, not the alignment of the lines.
  const auto style = [&](const std::string& name, int size, bool bold, const char* colour, const char* align) {
    styles += "<style:style style:name=\"" + name +
              "\" style:family=\"presentation\"><style:graphic-properties draw:stroke=\"none\" draw:fill=\"none\" "
              "draw:textarea-vertical-align=\"" +
              align + "\"/><style:text-properties fo:color=\"#" + colour +
              "\" style:font-name=\"Arial\" fo:font-size=\"" + std::to_string(size) + "pt\"" +
              (bold ? " fo:font-weight=\"bold\"" : "") + "/></style:style>\n";
  };
  for (const Layout& layout : kLayouts) {
    const std::string name = layout.Name;
    // A title above a subtitle rests on the bottom of its box, so a short one stays close to the
    // line below: on the title layout the box ends at 5.6 + 4 = 9.6 cm and the subtitle starts at
    // 9.9.
    style(name + "-title", layout.TitleSize, true, colours.Title, layout.BodyIsList ? "middle" : "bottom");
    style(name + "-subtitle", layout.BodySize, false, colours.Text, "top");
    style(name + "-outline1", layout.BodySize, false, colours.Text, "top");
  }
  return styles;
}

// The name with "Layout" at its end is what OdpContent gives as the slide's page layout. The boxes
// are the same ones that the master's and the slide's frames use.
std::string OdpPageLayouts() {
  std::string layouts;
  for (const Layout& layout : kLayouts)
    layouts += std::string("<style:presentation-page-layout style:name=\"") + layout.Name +
               "Layout\"><presentation:placeholder presentation:object=\"title\"" + OdfBox(layout.Title) +
               "/><presentation:placeholder presentation:object=\"" + (layout.BodyIsList ? "outline" : "subtitle") +
               "\"" + OdfBox(layout.Body) + "/></style:presentation-page-layout>\n";
  return layouts;
}

// A frame with two images holds two forms of the same picture, the preferred one first: a program
// that cannot draw the SVG can fall back on the PNG. Both files must therefore be in the package
// and its manifest.
std::string OdpLogoFrame(const SlideDeck& deck, const Layout& layout) {
  return "<draw:frame draw:style-name=\"LogoFrame\" draw:layer=\"backgroundobjects\" draw:name=\"Logo\"" +
         OdfBox(PictureBox(deck.Logo, layout.Logo)) +
         "><draw:image xlink:href=\"Pictures/logo.svg\" xlink:type=\"simple\" xlink:show=\"embed\" "
         "xlink:actuate=\"onLoad\" draw:mime-type=\"image/svg+xml\"/><draw:image xlink:href=\"Pictures/logo.png\" "
         "xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\" draw:mime-type=\"image/png\"/>"
         "<svg:title>" +
         MarkupEscaped(deck.Logo.Description) + "</svg:title></draw:frame>";
}

// The master pages are gathered first but written last, after the styles they name: "Screen",
// "Ground" and "LogoFrame" are defined in the automatic styles, the "-title" and "-outline1" ones
// by OdpPresentationStyles.
std::string OdpStyles(const SlideDeck& deck) {
  std::string masters;
  for (const Layout& layout : kLayouts) {
    const std::string name = layout.Name;
    // The logo's frame comes before the placeholders, so it lies beneath them in drawing order.
    masters += "<style:master-page style:name=\"" + name +
               "\" style:page-layout-name=\"Screen\" draw:style-name=\"Ground\">" + OdpLogoFrame(deck, layout) +
               "<draw:frame presentation:style-name=\"" + name +
               "-title\" draw:layer=\"backgroundobjects\"" + OdfBox(layout.Title) +
               " presentation:class=\"title\" presentation:placeholder=\"true\"><draw:text-box/></draw:frame>"
               "<draw:frame presentation:style-name=\"" +
               name + "-outline1\" draw:layer=\"backgroundobjects\"" + OdfBox(layout.Body) +
               " presentation:class=\"outline\" presentation:placeholder=\"true\"><draw:text-box/></draw:frame>"
               "</style:master-page>\n";
  }
  return std::string(XmlDeclaration) + "<office:document-styles" + OdfNamespaces + kPresentationNamespace +
         ">\n<office:font-face-decls><style:font-face style:name=\"Arial\" svg:font-family=\"Arial\" "
         "style:font-family-generic=\"swiss\" style:font-pitch=\"variable\"/></office:font-face-decls>\n"
         "<office:styles>\n<style:default-style style:family=\"graphic\"><style:text-properties "
         "style:font-name=\"Arial\" fo:font-size=\"18pt\" " +
         OdfLanguage(deck.LanguageTag) + "/></style:default-style>\n" + OdpPageLayouts() +
         OdpPresentationStyles(deck) +
         "</office:styles>\n<office:automatic-styles>\n"
         "<style:page-layout style:name=\"Screen\"><style:page-layout-properties fo:margin-top=\"0cm\" "
         "fo:margin-bottom=\"0cm\" fo:margin-left=\"0cm\" fo:margin-right=\"0cm\" fo:page-width=\"" +
         Cm(SlideWidthCm) + "\" fo:page-height=\"" + Cm(SlideHeightCm) +
         "\" style:print-orientation=\"landscape\"/></style:page-layout>\n"
         "<style:style style:name=\"Ground\" style:family=\"drawing-page\"><style:drawing-page-properties "
         "draw:background-size=\"full\" draw:fill=\"solid\" draw:fill-color=\"#" +
         ColoursOf(deck.Ground).Ground +
         "\"/></style:style>\n"
         "<style:style style:name=\"LogoFrame\" style:family=\"graphic\"><style:graphic-properties draw:stroke=\"none\" "
         "draw:fill=\"none\"/></style:style>\n"
         "</office:automatic-styles>\n<office:master-styles>\n" +
         masters + "</office:master-styles>\n</office:document-styles>\n";
}

// Each page names its master page, its page layout and its presentation styles, all from the
// layout's Name. The boxes are written out again on the page, so a new position in kLayouts
// reaches the master and the slide together.
std::string OdpContent(const SlideDeck& deck) {
  std::string pages;
  int number = 1;
  for (const Layout& layout : kLayouts) {
    const std::string name = layout.Name;
    std::string body;
    // A point becomes a list item and a subtitle a bare paragraph. The words are plain text and
    // are escaped here.
    for (const std::string& line : BodyOf(deck.Words, layout))
      body += layout.BodyIsList ? "<text:list-item><text:p>" + MarkupEscaped(line) + "</text:p></text:list-item>"
                                : "<text:p>" + MarkupEscaped(line) + "</text:p>";
    // The list element is put around all the points at once, so they form a single list.
    if (layout.BodyIsList) body = "<text:list>" + body + "</text:list>";
    pages += "<draw:page draw:name=\"Slide " + std::to_string(number++) + "\" draw:master-page-name=\"" + name +
             "\" presentation:presentation-page-layout-name=\"" + name +
             "Layout\"><draw:frame presentation:style-name=\"" + name + "-title\" draw:layer=\"layout\"" +
             OdfBox(layout.Title) + " presentation:class=\"title\"><draw:text-box><text:p>" +
             MarkupEscaped(TitleOf(deck.Words, layout)) + "</text:p></draw:text-box></draw:frame>" +
             "<draw:frame presentation:style-name=\"" + name + (layout.BodyIsList ? "-outline1" : "-subtitle") +
             "\" draw:layer=\"layout\"" + OdfBox(layout.Body) + " presentation:class=\"" +
             (layout.BodyIsList ? "outline" : "subtitle") + "\"><draw:text-box>" + body +
             "</draw:text-box></draw:frame></draw:page>\n";
  }
  return std::string(XmlDeclaration) + "<office:document-content" + OdfNamespaces + kPresentationNamespace +
         ">\n<office:body><office:presentation>\n" + pages +
         "</office:presentation></office:body></office:document-content>\n";
}

// Already escaped, for the two places that insert it as markup: OdpMeta and, through PptxSlides,
// CoreProperties. Neither may escape it again.
std::string DeckTitle(const SlideDeck& deck) { return MarkupEscaped(deck.Title); }

std::string OdpMeta(const SlideDeck& deck) {
  return std::string(XmlDeclaration) + "<office:document-meta" + OdfNamespaces +
         "><office:meta><meta:generator>zek-logo</meta:generator><dc:title>" + DeckTitle(deck) +
         "</dc:title><dc:language>" + deck.LanguageTag + "</dc:language></office:meta></office:document-meta>\n";
}

// ---- Office Open XML

constexpr const char* kPresentationTypes = "application/vnd.openxmlformats-officedocument.presentationml.";
// A root element that holds drawing content needs these three prefixes. The one for the SVG
// extension is left out, and PptxLogo declares it on its own element.
constexpr const char* kDrawingNamespaces =
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"";

// Every position and size in the presentation's shapes passes through here from cm to EMU; a box 2
// cm from the left gets x="720000".
std::string Xfrm(const CmBox& box) {
  return "<a:xfrm><a:off x=\"" + Emu(box.X) + "\" y=\"" + Emu(box.Y) + "\"/><a:ext cx=\"" + Emu(box.Width) +
         "\" cy=\"" + Emu(box.Height) + "\"/></a:xfrm>";
}

std::string PptxContentTypes() {
  const std::string pml = kPresentationTypes;
  std::string types = ContentTypesHead() +
                      "<Override PartName=\"/ppt/presentation.xml\" ContentType=\"" +
                      pml + "presentation.main+xml\"/><Override PartName=\"/ppt/slideMasters/slideMaster1.xml\" "
                            "ContentType=\"" +
                      pml + "slideMaster+xml\"/>";
  // Three stands for the rows of kLayouts, here and in the other loops of this format. A fourth
  // layout needs each of them raised, and a row in kKinds.
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    types += "<Override PartName=\"/ppt/slideLayouts/slideLayout" + n + ".xml\" ContentType=\"" + pml +
             "slideLayout+xml\"/><Override PartName=\"/ppt/slides/slide" + n + ".xml\" ContentType=\"" + pml +
             "slide+xml\"/>";
  }
  return types +
         "<Override PartName=\"/ppt/theme/theme1.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.theme+xml\"/>"
         "<Override PartName=\"/docProps/core.xml\" "
         "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/></Types>\n";
}

// Slide ids must be unique and start no lower than 256, so the slides get 256, 257 and 258. Their
// relationship ids, rId3 to rId5, are those PptxPresentationRelationships hands out. The order of
// this list is the order in which the slides are shown.
std::string PptxPresentation() {
  std::string slides;
  for (int i = 0; i < 3; ++i)
    slides += "<p:sldId id=\"" + std::to_string(256 + i) + "\" r:id=\"rId" + std::to_string(3 + i) + "\"/>";
  return std::string(XmlDeclaration) + "<p:presentation" + kDrawingNamespaces +
         " saveSubsetFonts=\"1\"><p:sldMasterIdLst><p:sldMasterId id=\"2147483648\" r:id=\"rId1\"/>"
         "</p:sldMasterIdLst><p:sldIdLst>" +
         slides + "</p:sldIdLst><p:sldSz cx=\"" + Emu(SlideWidthCm) + "\" cy=\"" + Emu(SlideHeightCm) +
         "\"/><p:notesSz cx=\"6858000\" cy=\"9144000\"/></p:presentation>\n";
}

// The master and the theme take rId1 and rId2, so slide 1 gets rId3. PptxPresentation counts the
// same way with 3 + i from zero, and the two have to change together.
std::string PptxPresentationRelationships() {
  std::string rels = std::string(XmlDeclaration) + "<Relationships xmlns=\"" + PackageRelationships + "\">" +
                     Relationship("rId1", "slideMaster", "slideMasters/slideMaster1.xml") +
                     Relationship("rId2", "theme", "theme/theme1.xml");
  for (int i = 1; i <= 3; ++i) {
    const std::string target = "slides/slide" + std::to_string(i) + ".xml";
    // The temporary string lives until the call ends, long enough for Relationship to copy its
    // characters into the result.
    rels += Relationship(("rId" + std::to_string(2 + i)).c_str(), "slide", target.c_str());
  }
  return rels + "</Relationships>\n";
}

// The logo as a picture of the slide master or a layout: the PNG of rId2 with the SVG of rId3.
std::string PptxLogo(const SlideDeck& deck, const Layout& layout) {
  // The rId2 and rId3 below mean the same in PptxMasterRelationships and PptxLayoutRelationships,
  // which lets one function serve both. The shape's id 10 keeps clear of 1 for the group and 2 and
  // 3 for the placeholders.
  const std::string description = MarkupEscaped(deck.Logo.Description);
  return "<p:pic><p:nvPicPr><p:cNvPr id=\"10\" name=\"Logo\" descr=\"" + description +
         "\"/><p:cNvPicPr><a:picLocks noChangeAspect=\"1\"/></p:cNvPicPr><p:nvPr userDrawn=\"1\"/></p:nvPicPr>"
         "<p:blipFill><a:blip r:embed=\"rId2\"><a:extLst><a:ext uri=\"{96DAC541-7B7A-43D3-8B79-37D633B846F1}\">"
         "<asvg:svgBlip xmlns:asvg=\"http://schemas.microsoft.com/office/drawing/2016/SVG/main\" r:embed=\"rId3\"/>"
         "</a:ext></a:extLst></a:blip><a:stretch><a:fillRect/></a:stretch></p:blipFill><p:spPr>" +
         Xfrm(PictureBox(deck.Logo, layout.Logo)) + "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></p:spPr></p:pic>";
}

// A placeholder shape of a layout or the master (with its place) or of a slide (with its text).
std::string PptxPlaceholder(int id, const char* type, int index, const CmBox* place, const std::string& text,
                            const std::string& lang) {
  // An index of 0 is the format's default and is left out. A slide's placeholder finds its
  // counterpart on the layout by type and index, so both must be made with the same values.
  const std::string ph = std::string("<p:ph type=\"") + type + "\"" +
                         (index ? " idx=\"" + std::to_string(index) + "\"" : std::string()) + "/>";
  // Without a place the shape's properties stay empty and its position comes from the layout. A
  // text body must hold at least one paragraph, so empty text gets one that only states the
  // language. `text` is markup already, as Paragraph makes it.
  return "<p:sp><p:nvSpPr><p:cNvPr id=\"" + std::to_string(id) + "\" name=\"" + type +
         "\"/><p:cNvSpPr><a:spLocks noGrp=\"1\"/></p:cNvSpPr><p:nvPr>" + ph + "</p:nvPr></p:nvSpPr><p:spPr>" +
         (place ? Xfrm(*place) : std::string()) + "</p:spPr><p:txBody><a:bodyPr/><a:lstStyle/>" + text +
         (text.empty() ? "<a:p><a:endParaRPr lang=\"" + lang + "\"/></a:p>" : std::string()) + "</p:txBody></p:sp>";
}

// Takes plain text and escapes it, so callers pass the words as they are.
std::string Paragraph(const std::string& text, const std::string& lang) {
  return "<a:p><a:r><a:rPr lang=\"" + lang + "\"/><a:t>" + MarkupEscaped(text) + "</a:t></a:r></a:p>";
}

// A shape tree has to open with the properties of its own group, before any shape. The group takes
// id 1, so the shapes begin at 2.
constexpr const char* kGroup =
    "<p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>";

// Only the master writes a background; the layouts and slides have none of their own and so show
// this one.
std::string Ground(const SlideDeck& deck) {
  return std::string("<p:bg><p:bgPr><a:solidFill><a:srgbClr val=\"") + ColoursOf(deck.Ground).Ground +
         "\"/></a:solidFill><a:effectLst/></p:bgPr></p:bg>";
}

// Sizes are in hundredths of a point, so 24 becomes 2400. For a bullet the left margin of 342900
// EMU (0.9525 cm) and the equal negative indent put the mark at the edge and wrapped lines under
// the text. The bullet's elements come before a:defRPr because the schema fixes their order.
std::string TextLevel(const char* tag, int size, bool bold, const char* colour, const std::string& lang,
                      bool bullet) {
  return std::string("<") + tag + (bullet ? " marL=\"342900\" indent=\"-342900\"" : "") + ">" +
         (bullet ? "<a:buFont typeface=\"Arial\"/><a:buChar char=\"&#8226;\"/>" : "<a:buNone/>") +
         "<a:defRPr lang=\"" + lang + "\" sz=\"" + std::to_string(size * 100) + "\"" + (bold ? " b=\"1\"" : "") +
         "><a:solidFill><a:srgbClr val=\"" + colour +
         "\"/></a:solidFill><a:latin typeface=\"Arial\"/><a:cs typeface=\"Arial\"/></a:defRPr></" + tag + ">";
}

// The master takes its boxes, sizes and logo from the content layout. That layout can then inherit
// all its text styles, and only the other two need to override them.
std::string PptxMaster(const SlideDeck& deck) {
  const Colours colours = ColoursOf(deck.Ground);
  const std::string& lang = deck.LanguageTag;
  std::string layouts;
  // Layout ids share one range with the master's own id, 2147483648 in PptxPresentation, and must
  // differ from it, hence 2147483649 to 2147483651. The sum is unsigned because these values do
  // not fit a 32-bit int. rId4 to rId6 are the layouts in PptxMasterRelationships.
  for (int i = 1; i <= 3; ++i)
    layouts += "<p:sldLayoutId id=\"" + std::to_string(2147483648u + i) + "\" r:id=\"rId" +
               std::to_string(i + 3) + "\"/>";
  return std::string(XmlDeclaration) + "<p:sldMaster" + kDrawingNamespaces + "><p:cSld>" + Ground(deck) +
         "<p:spTree>" + kGroup + PptxLogo(deck, kContent) +
         PptxPlaceholder(2, "title", 0, &kContent.Title, "", lang) +
         PptxPlaceholder(3, "body", 1, &kContent.Body, "", lang) +
         "</p:spTree></p:cSld><p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\" accent1=\"accent1\" "
         "accent2=\"accent2\" accent3=\"accent3\" accent4=\"accent4\" accent5=\"accent5\" accent6=\"accent6\" "
         "hlink=\"hlink\" folHlink=\"folHlink\"/><p:sldLayoutIdLst>" +
         layouts + "</p:sldLayoutIdLst><p:txStyles><p:titleStyle>" +
         TextLevel("a:lvl1pPr", kContent.TitleSize, true, colours.Title, lang, false) +
         "</p:titleStyle><p:bodyStyle>" + TextLevel("a:lvl1pPr", kContent.BodySize, false, colours.Text, lang, true) +
         "</p:bodyStyle><p:otherStyle>" + TextLevel("a:lvl1pPr", 18, false, colours.Text, lang, false) +
         "</p:otherStyle></p:txStyles></p:sldMaster>\n";
}

// The theme and the two pictures take the first three ids, so layout 1 gets rId4, as the list in
// PptxMaster expects.
std::string PptxMasterRelationships() {
  std::string rels = std::string(XmlDeclaration) + "<Relationships xmlns=\"" + PackageRelationships + "\">" +
                     Relationship("rId1", "theme", "../theme/theme1.xml") +
                     Relationship("rId2", "image", "../media/logo.png") +
                     Relationship("rId3", "image", "../media/logo.svg");
  for (int i = 1; i <= 3; ++i) {
    const std::string target = "../slideLayouts/slideLayout" + std::to_string(i) + ".xml";
    rels += Relationship(("rId" + std::to_string(3 + i)).c_str(), "slideLayout", target.c_str());
  }
  return rels + "</Relationships>\n";
}

// The layouts' types and names as presentation programs know them.
struct LayoutKind {
  // The last two are placeholder types. PptxLayout and PptxSlide both read them from here, which
  // keeps a slide's placeholders matched to those of its layout.
  const char *Type, *Name, *TitleType, *BodyType;
};
// Goes row by row with kLayouts, as both tables are read with the same index.
constexpr LayoutKind kKinds[] = {{"title", "Title Slide", "ctrTitle", "subTitle"},
                                 {"obj", "Title and Content", "title", "body"},
                                 {"secHead", "Section Header", "title", "body"}};

// Writes the layout's own boxes with empty placeholders; the example words are left to PptxSlide.
// `index` counts from 0, while the part's file name counts from 1.
std::string PptxLayout(const SlideDeck& deck, int index) {
  const Layout& layout = kLayouts[index];
  const LayoutKind& kind = kKinds[index];
  const Colours colours = ColoursOf(deck.Ground);
  const std::string& lang = deck.LanguageTag;
  // The content layout shows the master's logo; the others hide the master's shapes and
  // have their own.
  const bool own = &layout != &kContent;
  // Made without a bullet, so a subtitle does not take over the bullets that the master sets for
  // body text.
  const auto styled = [&](int size, bool bold, const char* colour) {
    return "<a:lstStyle>" + TextLevel("a:lvl1pPr", size, bold, colour, lang, false) + "</a:lstStyle>";
  };
  // The empty list style that PptxPlaceholder writes is the mark replaced further down, and 13 is
  // the length of "<a:lstStyle/>". If its spelling there changed, find would return npos and
  // replace would throw std::out_of_range.
  std::string title = PptxPlaceholder(2, kind.TitleType, 0, &layout.Title, "", lang);
  std::string body = PptxPlaceholder(3, kind.BodyType, 1, &layout.Body, "", lang);
  if (own) {
    // Their text sizes differ from the master's.
    title.replace(title.find("<a:lstStyle/>"), 13, styled(layout.TitleSize, true, colours.Title));
    body.replace(body.find("<a:lstStyle/>"), 13, styled(layout.BodySize, false, colours.Text));
  }
  // Hiding the master's shapes keeps its logo from appearing beside the layout's own. The content
  // layout does neither and shows the master's once.
  return std::string(XmlDeclaration) + "<p:sldLayout" + kDrawingNamespaces + " type=\"" + kind.Type +
         "\" preserve=\"1\"" + (own ? " showMasterSp=\"0\"" : "") + "><p:cSld name=\"" + kind.Name + "\"><p:spTree>" +
         kGroup + (own ? PptxLogo(deck, layout) : std::string()) + title + body +
         "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>\n";
}

// The same text serves all three layouts, since they share one master and the same pictures. The
// paths climb one folder because they are relative to the layouts' folder.
std::string PptxLayoutRelationships() {
  return std::string(XmlDeclaration) + "<Relationships xmlns=\"" + PackageRelationships + "\">" +
         Relationship("rId1", "slideMaster", "../slideMasters/slideMaster1.xml") +
         Relationship("rId2", "image", "../media/logo.png") + Relationship("rId3", "image", "../media/logo.svg") +
         "</Relationships>\n";
}

// The placeholders are given no place and no sizes: these come from the layout of the same index,
// and what that leaves open from the master. Moving a box in kLayouts therefore moves the slide's
// text as well.
std::string PptxSlide(const SlideDeck& deck, int index) {
  const Layout& layout = kLayouts[index];
  const LayoutKind& kind = kKinds[index];
  const std::string& lang = deck.LanguageTag;
  std::string body;
  // Each point is a paragraph of its own, and its bullet comes from the master's body style, not
  // from the text.
  for (const std::string& line : BodyOf(deck.Words, layout)) body += Paragraph(line, lang);
  return std::string(XmlDeclaration) + "<p:sld" + kDrawingNamespaces + "><p:cSld><p:spTree>" + kGroup +
         PptxPlaceholder(2, kind.TitleType, 0, nullptr, Paragraph(TitleOf(deck.Words, layout), lang), lang) +
         PptxPlaceholder(3, kind.BodyType, 1, nullptr, body, lang) +
         "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>\n";
}

// Ties a slide to its layout: index 0 leads to slideLayout1.xml, the part that PptxSlides writes
// from the same row of kLayouts.
std::string PptxSlideRelationships(int index) {
  const std::string target = "../slideLayouts/slideLayout" + std::to_string(index + 1) + ".xml";
  return std::string(XmlDeclaration) + "<Relationships xmlns=\"" + PackageRelationships + "\">" +
         Relationship("rId1", "slideLayout", target.c_str()) + "</Relationships>\n";
}

// The theme that a slide master needs: the logo's colours, Arial, plain fills.
std::string PptxTheme(const SlideDeck& deck) {
  // Only dk2 and lt2 follow the deck's ground; the other colours are the same on light and dark.
  // The colour map in PptxMaster makes them the second text and background colours.
  const Colours colours = ColoursOf(deck.Ground);
  const auto colour = [](const char* name, const char* rgb) {
    return std::string("<a:") + name + "><a:srgbClr val=\"" + rgb + "\"/></a:" + name + ">";
  };
  // phClr stands for whichever colour a shape picks from the theme, so this one fill works for all
  // of them.
  const std::string solid = "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>";
  // 9525 EMU are three quarters of a point, at 12700 to the point.
  const std::string line = "<a:ln w=\"9525\">" + solid + "</a:ln>";
  const std::string effect = "<a:effectStyle><a:effectLst/></a:effectStyle>";
  // Each of the four lists in the format scheme must have at least three entries, which is why the
  // same fill, line and effect are repeated.
  return std::string(XmlDeclaration) +
         "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" name=\"ZEK\"><a:themeElements>"
         "<a:clrScheme name=\"ZEK\">" +
         colour("dk1", "000000") + colour("lt1", "FFFFFF") + colour("dk2", colours.Title) +
         colour("lt2", colours.Ground) + colour("accent1", "418200") + colour("accent2", "820000") +
         colour("accent3", "5A5A5A") + colour("accent4", "8CBF40") + colour("accent5", "BF4040") +
         colour("accent6", "A6A6A6") + colour("hlink", "418200") + colour("folHlink", "820000") +
         "</a:clrScheme><a:fontScheme name=\"ZEK\"><a:majorFont><a:latin typeface=\"Arial\"/><a:ea typeface=\"\"/>"
         "<a:cs typeface=\"\"/></a:majorFont><a:minorFont><a:latin typeface=\"Arial\"/><a:ea typeface=\"\"/>"
         "<a:cs typeface=\"\"/></a:minorFont></a:fontScheme><a:fmtScheme name=\"ZEK\"><a:fillStyleLst>" +
         solid + solid + solid + "</a:fillStyleLst><a:lnStyleLst>" + line + line + line +
         "</a:lnStyleLst><a:effectStyleLst>" + effect + effect + effect + "</a:effectStyleLst><a:bgFillStyleLst>" +
         solid + solid + solid +
         "</a:bgFillStyleLst></a:fmtScheme></a:themeElements><a:objectDefaults/><a:extraClrSchemeLst/></a:theme>\n";
}

}  // namespace

// Follows the order of kLayouts, which is also the order of the slides.
std::vector<SlideLogoPlace> SlideLogoPlaces() {
  std::vector<SlideLogoPlace> places;
  for (const Layout& layout : kLayouts) places.push_back(layout.Logo);
  return places;
}

// OpenDocument wants the mimetype part first in the package, and its text has to match the media
// type in the manifest exactly, so no XML declaration or line end is added. It is the only part
// with the third field set. Every other part except the manifest itself is listed in OdfManifest,
// which is asked for the PNG as well.
std::vector<PackagePart> OdpSlides(const SlideDeck& deck) {
  return {
      {"mimetype", "application/vnd.oasis.opendocument.presentation", true},
      {"META-INF/manifest.xml", OdfManifest("application/vnd.oasis.opendocument.presentation", true)},
      {"content.xml", OdpContent(deck)},
      {"styles.xml", OdpStyles(deck)},
      {"meta.xml", OdpMeta(deck)},
      {"Pictures/logo.svg", deck.Logo.Svg},
      {"Pictures/logo.png", deck.Logo.Png},
  };
}

// The paths are fixed by the content types and the relationships parts; each .rels part sits in a
// _rels folder beside the part it belongs to and carries that part's name. The package
// relationships are shared with the text documents, here pointed at the presentation as the main
// part.
std::vector<PackagePart> PptxSlides(const SlideDeck& deck) {
  std::vector<PackagePart> parts = {
      {"[Content_Types].xml", PptxContentTypes()},
      {"_rels/.rels", DocxPackageRelationships("ppt/presentation.xml")},
      {"docProps/core.xml", CoreProperties(DeckTitle(deck), deck.LanguageTag)},
      {"ppt/presentation.xml", PptxPresentation()},
      {"ppt/_rels/presentation.xml.rels", PptxPresentationRelationships()},
      {"ppt/slideMasters/slideMaster1.xml", PptxMaster(deck)},
      {"ppt/slideMasters/_rels/slideMaster1.xml.rels", PptxMasterRelationships()},
  };
  // The functions take the index from 0, while the file names count from 1 as the content types
  // and the master's relationships do.
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    parts.push_back({"ppt/slideLayouts/slideLayout" + n + ".xml", PptxLayout(deck, i)});
    parts.push_back({"ppt/slideLayouts/_rels/slideLayout" + n + ".xml.rels", PptxLayoutRelationships()});
  }
  // Slide n is made from the same index as layout n, in its words as in its relationship; a
  // different index in one of the two calls would pair the text with the wrong placeholders.
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    parts.push_back({"ppt/slides/slide" + n + ".xml", PptxSlide(deck, i)});
    parts.push_back({"ppt/slides/_rels/slide" + n + ".xml.rels", PptxSlideRelationships(i)});
  }
  parts.push_back({"ppt/theme/theme1.xml", PptxTheme(deck)});
  // Each picture is stored once, and the master and layouts all refer to it by the same relative
  // path.
  parts.push_back({"ppt/media/logo.png", deck.Logo.Png});
  parts.push_back({"ppt/media/logo.svg", deck.Logo.Svg});
  return parts;
}

}  // namespace zek

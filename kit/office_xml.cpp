/*
 * Builds, as plain strings, the XML fragments and whole parts that OpenDocument and Office Open
 * XML packages have in common. Lengths come in as centimetres and leave as text with a unit for
 * OpenDocument, or as whole twips or EMU for Office Open XML. The logo's place is worked out once,
 * through LetterLogoBoxOf and LogoPictureBox, so both formats show it at the same spot. There is
 * no mutable state, but the strings depend on one another by name: style names and relationship
 * ids written by one function are referred to by another. Some functions end with elements still
 * open for the caller to finish.
 */
#include "kit/office_xml.h"

#include <cmath>

#include "base/fixed_chars.h"
#include "base/markup_text.h"

namespace zek {

// Starts with a space so that it can follow a root element's name directly. The version at its end
// has to agree with the one OdfManifest writes.
const char* const OdfNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
    " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
    " xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
    " xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\""
    " office:version=\"1.3\"";

// Writes three decimals, then trims: "2.500" becomes "2.5", and "21.000" becomes "21." and then
// "21". Trimming only happens when there is a point, since otherwise "100" would shrink to "1".
std::string XmlDecimal(double value) {
  char buffer[32];
  const auto [end, error] = FixedChars(buffer, buffer + sizeof buffer, value, 3);
  // A failed conversion leaves the text empty, which the last line turns into "0", so the
  // attribute always holds a number.
  std::string text(buffer, error == std::errc() ? end : buffer);
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  // A tiny negative such as -0.0001 rounds to "-0.000" and is trimmed to "-0"; the sign is dropped
  // here.
  return text == "-0" || text.empty() ? "0" : text;
}
std::string Cm(double cm) { return XmlDecimal(cm) + "cm"; }
// An inch is 2.54 cm or 1440 twips, so A4's 21 cm gives 11905.5 and is rounded to 11906.
std::string Twips(double cm) { return std::to_string(std::llround(cm / 2.54 * 1440)); }
// Rounded to a whole number because the format takes no fractions: 2.5 cm gives 900000.
std::string Emu(double cm) { return std::to_string(std::llround(cm * 360000)); }

// The arguments go into the attributes unescaped, so they must already be fit for XML. The id has
// to be unique within its relationships part, and the markup that uses the picture or part names
// the same id.
std::string Relationship(const char* id, const char* type, const char* target) {
  return std::string("<Relationship Id=\"") + id + "\" Type=\"" + OfficeRelationships + "/" + type + "\" Target=\"" +
         target + "\"/>";
}

// Any value other than A4 gets US Letter, 8.5 by 11 inches.
PaperCm PaperSizeOf(LetterPaper paper) { return paper == LetterPaper::A4 ? PaperCm{21, 29.7} : PaperCm{21.59, 27.94}; }

// Begins with a space, so it can be appended straight after an element's name or another
// attribute.
std::string OdfBox(const CmBox& box) {
  return " svg:x=\"" + Cm(box.X) + "\" svg:y=\"" + Cm(box.Y) + "\" svg:width=\"" + Cm(box.Width) + "\" svg:height=\"" +
         Cm(box.Height) + "\"";
}

// The circle is what gets placed, and the picture's corner is found by stepping back over its
// scaled margins. With a circle 8 cm wide, 1 cm from the left of a 10 cm picture, asking for 4 cm
// at 5 gives a scale of 0.5: the picture starts at 4.5 and is 5 wide, so the circle runs from 5 to
// 9.
CmBox LogoPictureBox(const LetterheadLogo& logo, double inkLeft, double inkTop, double inkWidth) {
  // A logo without a measured circle keeps its own size instead of dividing by zero.
  const double scale = logo.InkWidthCm > 0 ? inkWidth / logo.InkWidthCm : 1;
  return {inkLeft - logo.InkLeftCm * scale, inkTop - logo.InkTopCm * scale, logo.WidthCm * scale, logo.HeightCm * scale};
}

// The left edge is counted back from the paper's width, so the logo keeps its distance from the
// right edge on A4 and Letter alike.
CmBox LetterLogoBoxOf(const Letterhead& letterhead) {
  const double inkLeft = PaperSizeOf(letterhead.Paper).Width - LetterheadLogoEdgeCm - LetterheadLogoWidthCm;
  return LogoPictureBox(letterhead.Logo, inkLeft, LetterheadLogoEdgeCm, LetterheadLogoWidthCm);
}

// Splits the tag at its first dash. Without a dash, substr takes the whole tag as the language and
// no country is written. No space is put in front, so the caller supplies it.
std::string OdfLanguage(const std::string& languageTag) {
  const size_t dash = languageTag.find('-');
  return "fo:language=\"" + languageTag.substr(0, dash) + "\"" +
         (dash == std::string::npos ? "" : " fo:country=\"" + languageTag.substr(dash + 1) + "\"");
}

// Header and Footer inherit from Standard, and Standard takes its font, size and language from the
// default style, so a change to the default reaches all three. The footer then overrides the
// alignment and size.
std::string OdfBaseStyles(const std::string& languageTag) {
  return "<office:font-face-decls><style:font-face style:name=\"Liberation Sans\" svg:font-family=\"'Liberation "
         "Sans'\" style:font-family-generic=\"swiss\" style:font-pitch=\"variable\"/></office:font-face-decls>\n"
         "<office:styles>\n"
         "<style:default-style style:family=\"paragraph\"><style:text-properties style:font-name=\"Liberation "
         "Sans\" fo:font-size=\"11pt\" " +
         OdfLanguage(languageTag) +
         "/></style:default-style>\n"
         "<style:style style:name=\"Standard\" style:family=\"paragraph\" style:class=\"text\"/>\n"
         "<style:style style:name=\"Header\" style:family=\"paragraph\" style:parent-style-name=\"Standard\" "
         "style:class=\"extra\"/>\n"
         "<style:style style:name=\"Footer\" style:family=\"paragraph\" style:parent-style-name=\"Standard\" "
         "style:class=\"extra\"><style:paragraph-properties fo:text-align=\"center\"/>"
         "<style:text-properties fo:font-size=\"9pt\"/></style:style>\n";
}

// The media type for "/" must be the same as the text of the package's mimetype part. A listed
// path has to exist in the package, which is why the PNG is named only on request.
std::string OdfManifest(const char* mediaType, bool withPng) {
  return std::string(XmlDeclaration) +
         "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
         "manifest:version=\"1.3\">\n"
         " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.3\" manifest:media-type=\"" +
         mediaType +
         "\"/>\n"
         " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
         " <manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>\n"
         " <manifest:file-entry manifest:full-path=\"meta.xml\" manifest:media-type=\"text/xml\"/>\n"
         " <manifest:file-entry manifest:full-path=\"Pictures/logo.svg\" manifest:media-type=\"image/svg+xml\"/>\n" +
         (withPng ? " <manifest:file-entry manifest:full-path=\"Pictures/logo.png\" manifest:media-type=\"image/png\"/>\n"
                  : "") +
         "</manifest:manifest>\n";
}

// Word counts font sizes in half points: 22 is 11pt and 18 is 9pt, the same sizes as in
// OdfBaseStyles. Header and Footer rest on Normal, and their styleId is what w:pStyle refers to.
std::string DocxBaseStyles(const std::string& languageTag) {
  return std::string(XmlDeclaration) + "<w:styles xmlns:w=\"" + WordMainNamespace +
         "\"><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Liberation Sans\" w:hAnsi=\"Liberation "
         "Sans\" w:cs=\"Liberation Sans\"/><w:sz w:val=\"22\"/><w:lang w:val=\"" +
         languageTag +
         "\"/></w:rPr></w:rPrDefault><w:pPrDefault/></w:docDefaults>"
         "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
         "<w:style w:type=\"paragraph\" w:styleId=\"Header\"><w:name w:val=\"header\"/>"
         "<w:basedOn w:val=\"Normal\"/></w:style>"
         "<w:style w:type=\"paragraph\" w:styleId=\"Footer\"><w:name w:val=\"footer\"/>"
         "<w:basedOn w:val=\"Normal\"/><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:rPr><w:sz w:val=\"18\"/></w:rPr>"
         "</w:style>";
}

// The core properties' relationship is written out by hand because its type lies under the package
// namespace, not under the one that Relationship puts in front.
std::string DocxPackageRelationships(const char* main) {
  return std::string(XmlDeclaration) + "<Relationships xmlns=\"" + PackageRelationships + "\">" +
         Relationship("rId1", "officeDocument", main) +
         "<Relationship Id=\"rId2\" "
         "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
         "Target=\"docProps/core.xml\"/></Relationships>\n";
}

// A default goes by file extension. Any XML part that is more than plain application/xml therefore
// needs an override from the caller, while pictures and .rels parts need none.
std::string ContentTypesHead() {
  return std::string(XmlDeclaration) +
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Default Extension=\"png\" ContentType=\"image/png\"/>"
         "<Default Extension=\"svg\" ContentType=\"image/svg+xml\"/>";
}

// The title is inserted as it stands: escaping it here again would show "&amp;" to the reader
// where the caller had already escaped "&".
std::string CoreProperties(const std::string& title, const std::string& languageTag) {
  return std::string(XmlDeclaration) +
         "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>" +
         title + "</dc:title><dc:creator>zek-logo</dc:creator><dc:language>" + languageTag +
         "</dc:language></cp:coreProperties>\n";
}

// The name arrives as plain text and is escaped here. The paragraph uses the "Footer" style that
// DocxBaseStyles defines.
std::string DocxFooter(const std::string& organisation) {
  return std::string(XmlDeclaration) + "<w:ftr xmlns:w=\"" + WordMainNamespace +
         "\"><w:p><w:pPr><w:pStyle w:val=\"Footer\"/></w:pPr><w:r><w:t>" + MarkupEscaped(organisation) +
         "</w:t></w:r></w:p></w:ftr>\n";
}

// The positions are relative to the page, so the svg:x and svg:y of OdfLogoFrame count from the
// paper's corner although the frame is anchored to a paragraph.
const char* const OdfLogoStyle =
    "<style:style style:name=\"Logo\" style:family=\"graphic\"><style:graphic-properties style:wrap=\"none\" "
    "style:run-through=\"foreground\" style:vertical-pos=\"from-top\" style:vertical-rel=\"page\" "
    "style:horizontal-pos=\"from-left\" style:horizontal-rel=\"page\" fo:margin-left=\"0cm\" "
    "fo:margin-right=\"0cm\" fo:margin-top=\"0cm\" fo:margin-bottom=\"0cm\" fo:border=\"none\" "
    "fo:padding=\"0cm\" style:mirror=\"none\"/></style:style>\n";

// The style name must stay "Logo", as in OdfLogoStyle, or the frame loses its placing by page. The
// description is escaped because it becomes element text.
std::string OdfLogoFrame(const Letterhead& letterhead) {
  return "<draw:frame draw:style-name=\"Logo\" draw:name=\"Logo\" text:anchor-type=\"paragraph\"" +
         OdfBox(LetterLogoBoxOf(letterhead)) +
         " draw:z-index=\"0\"><draw:image xlink:href=\"Pictures/logo.svg\" xlink:type=\"simple\" "
         "xlink:show=\"embed\" xlink:actuate=\"onLoad\" draw:mime-type=\"image/svg+xml\"/><svg:title>" +
         MarkupEscaped(letterhead.Logo.Description) + "</svg:title></draw:frame>";
}

// DocxLogoRun uses these prefixes without declaring them, so a root that holds the run has to
// carry this string.
const char* const DocxDrawingNamespaces =
    " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\""
    " xmlns:asvg=\"http://schemas.microsoft.com/office/drawing/2016/SVG/main\"";

// The size is written twice, as the anchor's extent and as the picture's own, and both come from
// the same strings so that they cannot differ. The blip names the PNG; the SVG sits in an
// extension that programs without support for it skip.
std::string DocxLogoRun(const Letterhead& letterhead) {
  const CmBox logo = LetterLogoBoxOf(letterhead);
  const std::string cx = Emu(logo.Width), cy = Emu(logo.Height);
  const std::string description = MarkupEscaped(letterhead.Logo.Description);
  return "<w:r><w:drawing>"
         "<wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" relativeHeight=\"1\" "
         "behindDoc=\"0\" locked=\"1\" layoutInCell=\"1\" allowOverlap=\"1\"><wp:simplePos x=\"0\" y=\"0\"/>"
         "<wp:positionH relativeFrom=\"page\"><wp:posOffset>" +
         Emu(logo.X) + "</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"page\"><wp:posOffset>" +
         Emu(logo.Y) + "</wp:posOffset></wp:positionV><wp:extent cx=\"" + cx + "\" cy=\"" + cy +
         "\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapNone/><wp:docPr id=\"1\" name=\"Logo\" "
         "descr=\"" +
         description +
         "\"/><wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect=\"1\"/></wp:cNvGraphicFramePr>"
         "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
         "<pic:nvPicPr><pic:cNvPr id=\"1\" name=\"logo.png\" descr=\"" +
         description +
         "\"/><pic:cNvPicPr><a:picLocks noChangeAspect=\"1\"/></pic:cNvPicPr></pic:nvPicPr>"
         "<pic:blipFill><a:blip r:embed=\"rId1\"><a:extLst><a:ext uri=\"{96DAC541-7B7A-43D3-8B79-37D633B846F1}\">"
         "<asvg:svgBlip r:embed=\"rId2\"/></a:ext></a:extLst></a:blip><a:stretch><a:fillRect/></a:stretch>"
         "</pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" +
         cx + "\" cy=\"" + cy +
         "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData>"
         "</a:graphic></wp:anchor></w:drawing></w:r>";
}

std::string DocxLogoHeader(const Letterhead& letterhead) {
  return std::string(XmlDeclaration) + "<w:hdr" + DocxDrawingNamespaces +
         "><w:p><w:pPr><w:pStyle w:val=\"Header\"/></w:pPr>" + DocxLogoRun(letterhead) + "</w:p></w:hdr>\n";
}

// The ids are those DocxLogoRun embeds: swapping them would offer the SVG where a plain picture is
// expected. The targets are relative to the folder of the part that owns the relationships.
std::string DocxLogoRelationships() {
  return std::string(XmlDeclaration) + "<Relationships xmlns=\"" + PackageRelationships + "\">" +
         Relationship("rId1", "image", "media/logo.png") + Relationship("rId2", "image", "media/logo.svg") +
         "</Relationships>\n";
}

}  // namespace zek

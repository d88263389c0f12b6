#include "kit/letterhead.h"

#include <charconv>
#include <cmath>

#include "base/markup_text.h"

namespace zek {

namespace {

struct PaperCm {
  double width, height;
};
PaperCm SizeOf(LetterPaper paper) { return paper == LetterPaper::A4 ? PaperCm{21, 29.7} : PaperCm{21.59, 27.94}; }

// A length as the XML writes it: at most three decimals, no trailing zeros.
std::string Decimal(double value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
  std::string text(buffer, error == std::errc() ? end : buffer);
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text == "-0" || text.empty() ? "0" : text;
}
std::string Cm(double cm) { return Decimal(cm) + "cm"; }
// Office Open XML's units: twentieths of a point, and English Metric Units (360000 a cm).
std::string Twips(double cm) { return std::to_string(std::llround(cm / 2.54 * 1440)); }
std::string Emu(double cm) { return std::to_string(std::llround(cm * 360000)); }

// Where the picture goes on the page, in cm from the page's top-left corner, and its size.
struct Placement {
  double x, y, width, height;
};
Placement PlacementOf(const Letterhead& letterhead) {
  const LetterheadLogo& logo = letterhead.Logo;
  const double scale = logo.InkWidthCm > 0 ? LetterheadLogoWidthCm / logo.InkWidthCm : 1;
  const double inkLeft = SizeOf(letterhead.Paper).width - LetterheadLogoEdgeCm - LetterheadLogoWidthCm;
  return {inkLeft - logo.InkLeftCm * scale, LetterheadLogoEdgeCm - logo.InkTopCm * scale, logo.WidthCm * scale,
          logo.HeightCm * scale};
}

constexpr const char* kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

constexpr const char* kOdfNamespaces =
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

std::string OdtStyles(const Letterhead& letterhead) {
  const PaperCm paper = SizeOf(letterhead.Paper);
  const Placement logo = PlacementOf(letterhead);
  // The header reaches below the logo, so that the letter's text begins under it.
  const double headerHeight = logo.y + logo.height - LetterheadLogoEdgeCm;
  const size_t dash = letterhead.LanguageTag.find('-');
  const std::string language = letterhead.LanguageTag.substr(0, dash),
                    country = dash == std::string::npos ? "" : letterhead.LanguageTag.substr(dash + 1);
  return std::string(kXmlDeclaration) + "<office:document-styles" + kOdfNamespaces + ">\n" +
         "<office:font-face-decls><style:font-face style:name=\"Liberation Sans\" svg:font-family=\"'Liberation "
         "Sans'\" style:font-family-generic=\"swiss\" style:font-pitch=\"variable\"/></office:font-face-decls>\n"
         "<office:styles>\n"
         "<style:default-style style:family=\"paragraph\"><style:text-properties style:font-name=\"Liberation "
         "Sans\" fo:font-size=\"11pt\" fo:language=\"" + language + "\" fo:country=\"" + country +
         "\"/></style:default-style>\n"
         "<style:style style:name=\"Standard\" style:family=\"paragraph\" style:class=\"text\"/>\n"
         "<style:style style:name=\"Header\" style:family=\"paragraph\" style:parent-style-name=\"Standard\" "
         "style:class=\"extra\"/>\n"
         "<style:style style:name=\"Footer\" style:family=\"paragraph\" style:parent-style-name=\"Standard\" "
         "style:class=\"extra\"><style:paragraph-properties fo:text-align=\"center\"/>"
         "<style:text-properties fo:font-size=\"9pt\"/></style:style>\n"
         "</office:styles>\n"
         "<office:automatic-styles>\n"
         "<style:page-layout style:name=\"Letter\"><style:page-layout-properties fo:page-width=\"" +
         Cm(paper.width) + "\" fo:page-height=\"" + Cm(paper.height) +
         "\" style:print-orientation=\"portrait\" fo:margin-top=\"" + Cm(LetterheadLogoEdgeCm) +
         "\" fo:margin-bottom=\"1cm\" fo:margin-left=\"2.5cm\" fo:margin-right=\"2.5cm\"/>"
         "<style:header-style><style:header-footer-properties fo:min-height=\"" +
         Cm(headerHeight) +
         "\" fo:margin-bottom=\"1cm\"/></style:header-style>"
         "<style:footer-style><style:header-footer-properties fo:min-height=\"0.5cm\" "
         "fo:margin-top=\"0.5cm\"/></style:footer-style></style:page-layout>\n"
         "<style:style style:name=\"Logo\" style:family=\"graphic\"><style:graphic-properties style:wrap=\"none\" "
         "style:run-through=\"foreground\" style:vertical-pos=\"from-top\" style:vertical-rel=\"page\" "
         "style:horizontal-pos=\"from-left\" style:horizontal-rel=\"page\" fo:margin-left=\"0cm\" "
         "fo:margin-right=\"0cm\" fo:margin-top=\"0cm\" fo:margin-bottom=\"0cm\" fo:border=\"none\" "
         "fo:padding=\"0cm\" style:mirror=\"none\"/></style:style>\n"
         "</office:automatic-styles>\n"
         "<office:master-styles><style:master-page style:name=\"Standard\" style:page-layout-name=\"Letter\">\n"
         "<style:header><text:p text:style-name=\"Header\"><draw:frame draw:style-name=\"Logo\" draw:name=\"Logo\" "
         "text:anchor-type=\"paragraph\" svg:x=\"" +
         Cm(logo.x) + "\" svg:y=\"" + Cm(logo.y) + "\" svg:width=\"" + Cm(logo.width) + "\" svg:height=\"" +
         Cm(logo.height) +
         "\" draw:z-index=\"0\"><draw:image xlink:href=\"Pictures/logo.svg\" xlink:type=\"simple\" "
         "xlink:show=\"embed\" xlink:actuate=\"onLoad\" draw:mime-type=\"image/svg+xml\"/><svg:title>" +
         MarkupEscaped(letterhead.Logo.Description) +
         "</svg:title></draw:frame></text:p></style:header>\n"
         "<style:footer><text:p text:style-name=\"Footer\">" +
         MarkupEscaped(letterhead.Organisation) +
         "</text:p></style:footer>\n"
         "</style:master-page></office:master-styles>\n"
         "</office:document-styles>\n";
}

std::string OdtContent() {
  return std::string(kXmlDeclaration) + "<office:document-content" + kOdfNamespaces +
         "><office:body><office:text><text:p text:style-name=\"Standard\"/></office:text></office:body>"
         "</office:document-content>\n";
}

std::string OdtMeta(const Letterhead& letterhead) {
  return std::string(kXmlDeclaration) + "<office:document-meta" + kOdfNamespaces +
         "><office:meta><meta:generator>zek-logo</meta:generator><dc:title>" +
         MarkupEscaped(letterhead.Title) + "</dc:title></office:meta></office:document-meta>\n";
}

constexpr const char* kOdtManifest =
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
    "manifest:version=\"1.3\">\n"
    " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.3\" "
    "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>\n"
    " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
    " <manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>\n"
    " <manifest:file-entry manifest:full-path=\"meta.xml\" manifest:media-type=\"text/xml\"/>\n"
    " <manifest:file-entry manifest:full-path=\"Pictures/logo.svg\" manifest:media-type=\"image/svg+xml\"/>\n"
    "</manifest:manifest>\n";

constexpr const char* kWordMain = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* kRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kPackageRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";

std::string Relationship(const char* id, const char* type, const char* target) {
  return std::string("<Relationship Id=\"") + id + "\" Type=\"" + kRelationships + "/" + type + "\" Target=\"" +
         target + "\"/>";
}

std::string DocxContentTypes() {
  const std::string wordml = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
  return std::string(kXmlDeclaration) +
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Default Extension=\"png\" ContentType=\"image/png\"/>"
         "<Default Extension=\"svg\" ContentType=\"image/svg+xml\"/>"
         "<Override PartName=\"/word/document.xml\" ContentType=\"" +
         wordml + "document.main+xml\"/><Override PartName=\"/word/styles.xml\" ContentType=\"" + wordml +
         "styles+xml\"/><Override PartName=\"/word/header1.xml\" ContentType=\"" + wordml +
         "header+xml\"/><Override PartName=\"/word/footer1.xml\" ContentType=\"" + wordml +
         "footer+xml\"/><Override PartName=\"/docProps/core.xml\" "
         "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/></Types>\n";
}

std::string DocxPackageRelationships() {
  return std::string(kXmlDeclaration) + "<Relationships xmlns=\"" + kPackageRelationships + "\">" +
         Relationship("rId1", "officeDocument", "word/document.xml") +
         "<Relationship Id=\"rId2\" "
         "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
         "Target=\"docProps/core.xml\"/></Relationships>\n";
}

std::string DocxCore(const Letterhead& letterhead) {
  return std::string(kXmlDeclaration) +
         "<cp:coreProperties "
         "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>" +
         MarkupEscaped(letterhead.Title) + "</dc:title><dc:creator>zek-logo</dc:creator>" +
         "</cp:coreProperties>\n";
}

std::string DocxDocumentRelationships() {
  return std::string(kXmlDeclaration) + "<Relationships xmlns=\"" + kPackageRelationships + "\">" +
         Relationship("rId1", "styles", "styles.xml") + Relationship("rId2", "header", "header1.xml") +
         Relationship("rId3", "footer", "footer1.xml") + "</Relationships>\n";
}

std::string DocxHeaderRelationships() {
  return std::string(kXmlDeclaration) + "<Relationships xmlns=\"" + kPackageRelationships + "\">" +
         Relationship("rId1", "image", "media/logo.png") + Relationship("rId2", "image", "media/logo.svg") +
         "</Relationships>\n";
}

std::string DocxDocument(const Letterhead& letterhead) {
  const PaperCm paper = SizeOf(letterhead.Paper);
  const Placement logo = PlacementOf(letterhead);
  // The text begins under the logo.
  const double top = logo.y + logo.height + 1;
  return std::string(kXmlDeclaration) + "<w:document xmlns:w=\"" + kWordMain + "\" xmlns:r=\"" + kRelationships +
         "\"><w:body><w:p/><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId2\"/>"
         "<w:footerReference w:type=\"default\" r:id=\"rId3\"/><w:pgSz w:w=\"" +
         Twips(paper.width) + "\" w:h=\"" + Twips(paper.height) + "\"/><w:pgMar w:top=\"" + Twips(top) +
         "\" w:right=\"" + Twips(2.5) + "\" w:bottom=\"" + Twips(2) + "\" w:left=\"" + Twips(2.5) +
         "\" w:header=\"" + Twips(LetterheadLogoEdgeCm) + "\" w:footer=\"" + Twips(1) +
         "\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>\n";
}

std::string DocxStyles(const Letterhead& letterhead) {
  return std::string(kXmlDeclaration) + "<w:styles xmlns:w=\"" + kWordMain +
         "\"><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Liberation Sans\" w:hAnsi=\"Liberation "
         "Sans\" w:cs=\"Liberation Sans\"/><w:sz w:val=\"22\"/><w:lang w:val=\"" +
         MarkupEscaped(letterhead.LanguageTag) + "\"/></w:rPr></w:rPrDefault>"
         "<w:pPrDefault/></w:docDefaults>"
         "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
         "<w:style w:type=\"paragraph\" w:styleId=\"Header\"><w:name w:val=\"header\"/>"
         "<w:basedOn w:val=\"Normal\"/></w:style>"
         "<w:style w:type=\"paragraph\" w:styleId=\"Footer\"><w:name w:val=\"footer\"/>"
         "<w:basedOn w:val=\"Normal\"/><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:rPr><w:sz w:val=\"18\"/></w:rPr>"
         "</w:style></w:styles>\n";
}

std::string DocxHeader(const Letterhead& letterhead) {
  const Placement logo = PlacementOf(letterhead);
  const std::string cx = Emu(logo.width), cy = Emu(logo.height);
  const std::string description = MarkupEscaped(letterhead.Logo.Description);
  return std::string(kXmlDeclaration) + "<w:hdr xmlns:w=\"" + kWordMain + "\" xmlns:r=\"" + kRelationships +
         "\" xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
         "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\" "
         "xmlns:asvg=\"http://schemas.microsoft.com/office/drawing/2016/SVG/main\">"
         "<w:p><w:pPr><w:pStyle w:val=\"Header\"/></w:pPr><w:r><w:drawing>"
         "<wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" relativeHeight=\"1\" "
         "behindDoc=\"0\" locked=\"1\" layoutInCell=\"1\" allowOverlap=\"1\"><wp:simplePos x=\"0\" y=\"0\"/>"
         "<wp:positionH relativeFrom=\"page\"><wp:posOffset>" +
         Emu(logo.x) + "</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"page\"><wp:posOffset>" +
         Emu(logo.y) + "</wp:posOffset></wp:positionV><wp:extent cx=\"" + cx + "\" cy=\"" + cy +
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
         "</a:graphic></wp:anchor></w:drawing></w:r></w:p></w:hdr>\n";
}

std::string DocxFooter(const Letterhead& letterhead) {
  return std::string(kXmlDeclaration) + "<w:ftr xmlns:w=\"" + kWordMain +
         "\"><w:p><w:pPr><w:pStyle w:val=\"Footer\"/></w:pPr><w:r><w:t>" + MarkupEscaped(letterhead.Organisation) +
         "</w:t></w:r></w:p></w:ftr>\n";
}

}  // namespace

std::vector<PackagePart> OdtLetterhead(const Letterhead& letterhead) {
  return {
      {"mimetype", "application/vnd.oasis.opendocument.text", true},
      {"META-INF/manifest.xml", std::string(kXmlDeclaration) + kOdtManifest},
      {"content.xml", OdtContent()},
      {"styles.xml", OdtStyles(letterhead)},
      {"meta.xml", OdtMeta(letterhead)},
      {"Pictures/logo.svg", letterhead.Logo.Svg},
  };
}

std::vector<PackagePart> DocxLetterhead(const Letterhead& letterhead) {
  return {
      {"[Content_Types].xml", DocxContentTypes()},
      {"_rels/.rels", DocxPackageRelationships()},
      {"docProps/core.xml", DocxCore(letterhead)},
      {"word/document.xml", DocxDocument(letterhead)},
      {"word/_rels/document.xml.rels", DocxDocumentRelationships()},
      {"word/styles.xml", DocxStyles(letterhead)},
      {"word/header1.xml", DocxHeader(letterhead)},
      {"word/_rels/header1.xml.rels", DocxHeaderRelationships()},
      {"word/footer1.xml", DocxFooter(letterhead)},
      {"word/media/logo.png", letterhead.Logo.Png},
      {"word/media/logo.svg", letterhead.Logo.Svg},
  };
}

}  // namespace zek

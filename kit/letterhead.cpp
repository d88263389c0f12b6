/*
 * Builds the XML parts of an empty letter page with the logo in its header and a line in its
 * footer, once as OpenDocument text and once as Office Open XML. The measures come from the
 * letterhead's paper and logo box, and both formats start the text 1 cm below the logo. One header
 * serves all pages, so continuation pages carry the logo as well. The parts refer to each other by
 * path, style name and relationship id, which have to stay in step between the functions.
 */
#include "kit/letterhead.h"

#include "base/markup_text.h"
#include "kit/office_xml.h"

namespace zek {

namespace {

std::string OdtStyles(const Letterhead& letterhead) {
  const PaperCm paper = PaperSizeOf(letterhead.Paper);
  const CmBox logo = LetterLogoBoxOf(letterhead);
  // The header reaches below the logo, so that the letter's text begins under it.
  const double headerHeight = logo.Y + logo.Height - LetterheadLogoEdgeCm;
  // With the logo's bottom at 4.6 cm the header is 4.6 - 1.5 = 3.1 cm high, and the text begins at
  // 1.5 + 3.1 + 1 = 5.6 cm. At the foot 1 cm of margin, the footer's 0.5 cm and its gap of 0.5 cm
  // make 2 cm, the bottom margin in DocxDocument. OdfBaseStyles leaves office:styles open for the
  // closing tag here. The master is named Standard because that is the one a text uses when its
  // first paragraph names none, as in OdtContent.
  return std::string(XmlDeclaration) + "<office:document-styles" + OdfNamespaces + ">\n" + OdfBaseStyles(letterhead.LanguageTag) +
         "</office:styles>\n"
         "<office:automatic-styles>\n"
         "<style:page-layout style:name=\"Letter\"><style:page-layout-properties fo:page-width=\"" +
         Cm(paper.Width) + "\" fo:page-height=\"" + Cm(paper.Height) +
         "\" style:print-orientation=\"portrait\" fo:margin-top=\"" + Cm(LetterheadLogoEdgeCm) +
         "\" fo:margin-bottom=\"1cm\" fo:margin-left=\"2.5cm\" fo:margin-right=\"2.5cm\"/>"
         "<style:header-style><style:header-footer-properties fo:min-height=\"" +
         Cm(headerHeight) +
         "\" fo:margin-bottom=\"1cm\"/></style:header-style>"
         "<style:footer-style><style:header-footer-properties fo:min-height=\"0.5cm\" "
         "fo:margin-top=\"0.5cm\"/></style:footer-style></style:page-layout>\n" +
         OdfLogoStyle +
         "</office:automatic-styles>\n"
         "<office:master-styles><style:master-page style:name=\"Standard\" style:page-layout-name=\"Letter\">\n"
         "<style:header><text:p text:style-name=\"Header\">" + OdfLogoFrame(letterhead) +
         "</text:p></style:header>\n"
         "<style:footer><text:p text:style-name=\"Footer\">" +
         MarkupEscaped(letterhead.Organisation) +
         "</text:p></style:footer>\n"
         "</style:master-page></office:master-styles>\n"
         "</office:document-styles>\n";
}

// One empty paragraph gives the writer a place to begin; its look and its page, logo included,
// come from styles.xml.
std::string OdtContent() {
  return std::string(XmlDeclaration) + "<office:document-content" + OdfNamespaces +
         "><office:body><office:text><text:p text:style-name=\"Standard\"/></office:text></office:body>"
         "</office:document-content>\n";
}

std::string OdtMeta(const Letterhead& letterhead) {
  return std::string(XmlDeclaration) + "<office:document-meta" + OdfNamespaces +
         "><office:meta><meta:generator>zek-logo</meta:generator><dc:title>" +
         MarkupEscaped(letterhead.Title) + "</dc:title></office:meta></office:document-meta>\n";
}

// A suite learns from these entries what each part is, so a new XML part in DocxLetterhead needs
// one as well. "document.main+xml" makes this an ordinary document, where DotxContentTypes
// declares a template.
std::string DocxContentTypes() {
  const std::string wordml = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
  return ContentTypesHead() +
         "<Override PartName=\"/word/document.xml\" ContentType=\"" +
         wordml + "document.main+xml\"/><Override PartName=\"/word/styles.xml\" ContentType=\"" + wordml +
         "styles+xml\"/><Override PartName=\"/word/header1.xml\" ContentType=\"" + wordml +
         "header+xml\"/><Override PartName=\"/word/footer1.xml\" ContentType=\"" + wordml +
         "footer+xml\"/><Override PartName=\"/docProps/core.xml\" "
         "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/></Types>\n";
}

std::string DocxCore(const Letterhead& letterhead) {
  return std::string(XmlDeclaration) +
         "<cp:coreProperties "
         "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>" +
         MarkupEscaped(letterhead.Title) + "</dc:title><dc:creator>zek-logo</dc:creator>" +
         "</cp:coreProperties>\n";
}

// DocxDocument uses rId2 for the header and rId3 for the footer. The logo is not listed, since the
// header reaches it through relationships of its own.
std::string DocxDocumentRelationships() {
  return std::string(XmlDeclaration) + "<Relationships xmlns=\"" + PackageRelationships + "\">" +
         Relationship("rId1", "styles", "styles.xml") + Relationship("rId2", "header", "header1.xml") +
         Relationship("rId3", "footer", "footer1.xml") + "</Relationships>\n";
}

std::string DocxDocument(const Letterhead& letterhead) {
  const PaperCm paper = PaperSizeOf(letterhead.Paper);
  const CmBox logo = LetterLogoBoxOf(letterhead);
  // The text begins under the logo.
  const double top = logo.Y + logo.Height + 1;
  // The top margin itself clears the logo, for instance 5.6 cm when the logo ends at 4.6 cm,
  // because the header with the logo comes back on every page. The header's own distance is
  // counted from the paper's edge and not from that margin. The section's properties must be the
  // last element of the body.
  return std::string(XmlDeclaration) + "<w:document xmlns:w=\"" + WordMainNamespace + "\" xmlns:r=\"" + OfficeRelationships +
         "\"><w:body><w:p/><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId2\"/>"
         "<w:footerReference w:type=\"default\" r:id=\"rId3\"/><w:pgSz w:w=\"" +
         Twips(paper.Width) + "\" w:h=\"" + Twips(paper.Height) + "\"/><w:pgMar w:top=\"" + Twips(top) +
         "\" w:right=\"" + Twips(2.5) + "\" w:bottom=\"" + Twips(2) + "\" w:left=\"" + Twips(2.5) +
         "\" w:header=\"" + Twips(LetterheadLogoEdgeCm) + "\" w:footer=\"" + Twips(1) +
         "\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>\n";
}

// DocxBaseStyles returns the element unclosed, so that DotxStyles can add its styles at the same
// place; here nothing is added.
std::string DocxStyles(const Letterhead& letterhead) {
  return DocxBaseStyles(letterhead.LanguageTag) + "</w:styles>\n";
}

}  // namespace

std::vector<PackagePart> OdtLetterhead(const Letterhead& letterhead) {
  // The type stands in both the mimetype part and the manifest, and the two must be equal. Only
  // the SVG goes in, so the PNG may be empty for this format.
  return {
      {"mimetype", "application/vnd.oasis.opendocument.text", true},
      {"META-INF/manifest.xml", OdfManifest("application/vnd.oasis.opendocument.text")},
      {"content.xml", OdtContent()},
      {"styles.xml", OdtStyles(letterhead)},
      {"meta.xml", OdtMeta(letterhead)},
      {"Pictures/logo.svg", letterhead.Logo.Svg},
  };
}

std::vector<PackagePart> DocxLetterhead(const Letterhead& letterhead) {
  // Both pictures are packed: the PNG for suites that cannot draw SVG, the SVG for those that can.
  return {
      {"[Content_Types].xml", DocxContentTypes()},
      {"_rels/.rels", DocxPackageRelationships()},
      {"docProps/core.xml", DocxCore(letterhead)},
      {"word/document.xml", DocxDocument(letterhead)},
      {"word/_rels/document.xml.rels", DocxDocumentRelationships()},
      {"word/styles.xml", DocxStyles(letterhead)},
      {"word/header1.xml", DocxLogoHeader(letterhead)},
      {"word/_rels/header1.xml.rels", DocxLogoRelationships()},
      {"word/footer1.xml", DocxFooter(letterhead.Organisation)},
      {"word/media/logo.png", letterhead.Logo.Png},
      {"word/media/logo.svg", letterhead.Logo.Svg},
  };
}

}  // namespace zek

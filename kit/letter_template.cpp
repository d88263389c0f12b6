/*
 * Builds the XML parts of a letter template in two formats, OpenDocument text and Office Open XML,
 * as strings put together from the letterhead's measures and the placeholders' words. Both formats
 * keep the logo to the first page and let later pages start at the plain top margin: OpenDocument
 * through two page masters, Office Open XML through one section with a separate first-page header.
 * Style names, master names and relationship ids tie the parts together, so one that is changed in
 * a function has to be changed in the others that refer to it.
 */
#include "kit/letter_template.h"

#include "base/markup_text.h"
#include "kit/kit_words.h"
#include "kit/office_xml.h"

namespace zek {

// The values follow the order of LetterWords' members, which are all strings, so a member moved
// there would shift the words here without a compiler error. The date format is a field code and
// not a text, so it does not go through the catalogue: Bokmål puts a full stop after the day, "5.
// mai" against "5 May".
LetterWords LetterWordsOf(LogoLanguage language) {
  const KitWords words(language);
  return {words("Your name, role and address"), words("Recipient's name and address"), words("Date"),
          words("Subject"), words("Text of the letter"), words("Yours sincerely"), words("Your name"),
          language == LogoLanguage::Local ? "d. MMMM yyyy" : "d MMMM yyyy"};
}

namespace {

// The letter's margins, in cm; the text of the first page begins 1 cm under the logo.
constexpr double kSideMargin = 2.5, kTopMargin = 2.5, kBottomMargin = 2;
// Measured from the paper's top edge. A logo box that begins at 1.4 cm and is 3.2 cm high puts the
// text at 1.4 + 3.2 + 1 = 5.6 cm.
double FirstTextTop(const Letterhead& head) {
  const CmBox logo = LetterLogoBoxOf(head);
  return logo.Y + logo.Height + 1;
}

// A paragraph style of the letter's, after Standard.
std::string OdfParagraphStyle(const char* name, const char* display, const std::string& paragraph,
                              const std::string& text = "") {
  // `paragraph` and `text` are ready-made attribute lists and go in unescaped, so they must be
  // valid XML already. An empty `text` leaves out the text properties, and the style then takes
  // its characters' look from Standard. `name` can hold no space, hence "Text_20_body", where _20_
  // stands for the space in the display name.
  return std::string("<style:style style:name=\"") + name + "\" style:display-name=\"" + display +
         "\" style:family=\"paragraph\" style:parent-style-name=\"Standard\" style:class=\"text\">" +
         "<style:paragraph-properties " + paragraph + "/>" +
         (text.empty() ? "" : "<style:text-properties " + text + "/>") + "</style:style>\n";
}

std::string OttStyles(const LetterTemplate& letter) {
  const Letterhead& head = letter.Head;
  const PaperCm paper = PaperSizeOf(head.Paper);
  const CmBox logo = LetterLogoBoxOf(head);
  // The two page layouts share paper, side margins and footer, and differ in top margin and
  // header. The footer lies inside the page's margins in OpenDocument, so the text ends 1 cm
  // (margin) + 0.5 cm (footer) + 0.5 cm (gap) = 2 cm above the paper's edge, which is the
  // kBottomMargin that DotxDocument uses.
  const auto layout = [&](const char* name, double top, const std::string& header) {
    return std::string("<style:page-layout style:name=\"") + name +
           "\"><style:page-layout-properties fo:page-width=\"" + Cm(paper.Width) + "\" fo:page-height=\"" +
           Cm(paper.Height) + "\" style:print-orientation=\"portrait\" fo:margin-top=\"" + Cm(top) +
           "\" fo:margin-bottom=\"1cm\" fo:margin-left=\"" + Cm(kSideMargin) + "\" fo:margin-right=\"" +
           Cm(kSideMargin) + "\"/>" + header +
           "<style:footer-style><style:header-footer-properties fo:min-height=\"0.5cm\" "
           "fo:margin-top=\"0.5cm\"/></style:footer-style></style:page-layout>\n";
  };
  // Each master page carries its own footer, so the same one is written into both; without that
  // the name would be lacking on the first page or on the later ones.
  const std::string footer =
      "<style:footer><text:p text:style-name=\"Footer\">" + MarkupEscaped(head.Organisation) + "</text:p></style:footer>";
  // OdfBaseStyles leaves the office:styles element open, so that the letter's own styles and the
  // date's can follow before it is closed here. On the first page the margin, the header's height
  // and its gap add up to FirstTextTop: with the logo's bottom at 4.6 cm, 1.5 + 3.1 + 1 = 5.6 cm.
  // That page's master names Standard as the next one, which drops the logo from page two onwards.
  // The day's full stop hangs on the language tag here but on LogoLanguage in LetterWordsOf, so
  // the two must agree.
  return std::string(XmlDeclaration) + "<office:document-styles" + OdfNamespaces +
         " xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\">\n" +
         OdfBaseStyles(letter.Head.LanguageTag) +
         OdfParagraphStyle("Sender", "Sender", "fo:margin-bottom=\"0.8cm\"", "fo:font-size=\"9pt\"") +
         OdfParagraphStyle("Recipient", "Recipient", "fo:margin-bottom=\"0.8cm\"") +
         OdfParagraphStyle("Date", "Date", "fo:margin-bottom=\"0.8cm\" fo:text-align=\"end\"") +
         OdfParagraphStyle("Subject", "Subject", "fo:margin-bottom=\"0.5cm\"", "fo:font-weight=\"bold\"") +
         OdfParagraphStyle("Text_20_body", "Text body", "fo:margin-bottom=\"0.25cm\" fo:line-height=\"130%\"") +
         OdfParagraphStyle("Closing", "Closing", "fo:margin-top=\"0.5cm\" fo:margin-bottom=\"1.5cm\"") +
         OdfParagraphStyle("Signature", "Signature", "fo:margin-bottom=\"0cm\"") +
         "<number:date-style style:name=\"LetterDate\" number:automatic-order=\"true\"><number:day/>" +
         (letter.Head.LanguageTag.starts_with("nb") ? "<number:text>. </number:text>" : "<number:text> </number:text>") +
         "<number:month number:textual=\"true\" number:style=\"long\"/><number:text> </number:text><number:year number:style=\"long\"/>"
         "</number:date-style>\n"
         "</office:styles>\n"
         "<office:automatic-styles>\n" +
         // The first page's header reaches below the logo, so that the letter begins under it.
         layout("FirstPage", LetterheadLogoEdgeCm,
                "<style:header-style><style:header-footer-properties fo:min-height=\"" +
                    Cm(logo.Y + logo.Height - LetterheadLogoEdgeCm) +
                    "\" fo:margin-bottom=\"1cm\"/></style:header-style>") +
         layout("NextPages", kTopMargin, "") + OdfLogoStyle +
         "</office:automatic-styles>\n"
         "<office:master-styles>\n"
         "<style:master-page style:name=\"First_20_Page\" style:display-name=\"First Page\" "
         "style:page-layout-name=\"FirstPage\" style:next-style-name=\"Standard\">"
         "<style:header><text:p text:style-name=\"Header\">" +
         OdfLogoFrame(head) + "</text:p></style:header>" + footer +
         "</style:master-page>\n"
         "<style:master-page style:name=\"Standard\" style:page-layout-name=\"NextPages\">" +
         footer + "</style:master-page>\n</office:master-styles>\n</office:document-styles>\n";
}

// The angle brackets belong to the text that the reader sees, as in <Subject>, and are therefore
// written as entities; left bare they would be read as a tag.
std::string OdfPlaceholder(const std::string& description, const std::string& text) {
  return "<text:placeholder text:placeholder-type=\"text\" text:description=\"" + MarkupEscaped(description) +
         "\">&lt;" + MarkupEscaped(text) + "&gt;</text:placeholder>";
}

// FirstParagraph is Sender with nothing added but the page master, so the sender's lines look the
// same as the style in OttStyles says. The date element is empty and not marked as fixed, which
// leaves it to the suite to fill in the current date.
std::string OttContent(const LetterTemplate& letter) {
  const LetterWords& words = letter.Words;
  // `inside` is XML and goes in as it is, so plain text has to pass through OdfPlaceholder, which
  // escapes it.
  const auto paragraph = [](const char* style, const std::string& inside) {
    return std::string("<text:p text:style-name=\"") + style + "\">" + inside + "</text:p>\n";
  };
  return std::string(XmlDeclaration) + "<office:document-content" + OdfNamespaces +
         " xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\">\n"
         // The letter's first paragraph opens the first page's master, with the logo.
         "<office:automatic-styles><style:style style:name=\"FirstParagraph\" style:family=\"paragraph\" "
         "style:parent-style-name=\"Sender\" style:master-page-name=\"First_20_Page\"/></office:automatic-styles>\n"
         "<office:body><office:text>\n" +
         paragraph("FirstParagraph", OdfPlaceholder(words.Sender, words.Sender)) +
         paragraph("Recipient", OdfPlaceholder(words.Recipient, words.Recipient)) +
         paragraph("Date", "<text:date style:data-style-name=\"LetterDate\"/>") +
         paragraph("Subject", OdfPlaceholder(words.Subject, words.Subject)) +
         paragraph("Text_20_body", OdfPlaceholder(words.Body, words.Body)) +
         paragraph("Closing", OdfPlaceholder(words.Closing, words.Closing)) +
         paragraph("Signature", OdfPlaceholder(words.Signer, words.Signer)) + "</office:text></office:body>\n" +
         "</office:document-content>\n";
}

// Returned escaped already, so OttMeta puts it between its tags unchanged; escaping it there again
// would show entities in the title.
std::string Title(const LetterTemplate& letter) { return MarkupEscaped(letter.Head.Title); }

std::string OttMeta(const LetterTemplate& letter) {
  return std::string(XmlDeclaration) + "<office:document-meta" + OdfNamespaces +
         "><office:meta><meta:generator>zek-logo</meta:generator><dc:title>" + Title(letter) +
         "</dc:title><dc:language>" + letter.Head.LanguageTag + "</dc:language></office:meta></office:document-meta>\n";
}

// Written both into the mimetype part and into the manifest, which must name the same type.
constexpr const char* kOttType = "application/vnd.oasis.opendocument.text-template";

constexpr const char* kWordTypes = "application/vnd.openxmlformats-officedocument.wordprocessingml.";

// The main part's type, "template.main+xml" and not "document.main+xml", is what makes a suite
// open a new untitled letter instead of the file itself.
std::string DotxContentTypes() {
  const std::string wordml = kWordTypes;
  std::string types = ContentTypesHead() +
                      "<Override PartName=\"/word/document.xml\" ContentType=\"" +
                      wordml + "template.main+xml\"/>";
  // The two headers are separate parts of one content type. A part added to DotxLetterTemplate
  // needs its entry here too, or a suite may refuse the package.
  for (const auto& [part, type] : {std::pair{"styles", "styles"}, {"header1", "header"}, {"header2", "header"},
                                   {"footer1", "footer"}})
    types += std::string("<Override PartName=\"/word/") + part + ".xml\" ContentType=\"" + wordml + type + "+xml\"/>";
  return types +
         "<Override PartName=\"/docProps/core.xml\" "
         "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/></Types>\n";
}

// DotxDocument refers to these ids: rId2 is the first page's header with the logo, rId3 the later
// pages' empty one and rId4 the footer of both. Renumbering them here alone would swap or lose
// headers.
std::string DotxDocumentRelationships() {
  return std::string(XmlDeclaration) + "<Relationships xmlns=\"" + PackageRelationships + "\">" +
         Relationship("rId1", "styles", "styles.xml") + Relationship("rId2", "header", "header1.xml") +
         Relationship("rId3", "header", "header2.xml") + Relationship("rId4", "footer", "footer1.xml") +
         "</Relationships>\n";
}

// A paragraph of `style` holding a content control that shows `text` as its placeholder
// until it is filled in.
std::string DocxPlaceholder(const char* style, const std::string& name, const std::string& text,
                            const std::string& properties = "") {
  // `style` serves as the paragraph's style and as the control's tag, while `name` is the label
  // that the suite shows on the control. showingPlcHdr marks the content as a prompt, so that
  // typing replaces it whole. `properties` is raw XML and comes after the style because the schema
  // fixes the order of a paragraph's properties.
  return std::string("<w:p><w:pPr><w:pStyle w:val=\"") + style + "\"/>" + properties +
         "</w:pPr><w:sdt><w:sdtPr><w:alias w:val=\"" + MarkupEscaped(name) + "\"/><w:tag w:val=\"" + style +
         "\"/><w:showingPlcHdr/><w:text w:multiLine=\"1\"/></w:sdtPr><w:sdtContent><w:r><w:rPr><w:rStyle "
         "w:val=\"PlaceholderText\"/></w:rPr><w:t>" +
         MarkupEscaped(text) + "</w:t></w:r></w:sdtContent></w:sdt></w:p>";
}

// The page margin holds for every page of the section, so making room for the logo there would
// also push down the text of later pages. The space is set on the sender's paragraph instead: with
// the text due at 5.6 cm it is 5.6 - 2.5 = 3.1 cm. It adds only the space before, and the space
// after still comes from the Sender style.
std::string DotxDocument(const LetterTemplate& letter) {
  const Letterhead& head = letter.Head;
  const LetterWords& words = letter.Words;
  const PaperCm paper = PaperSizeOf(head.Paper);
  // The pages' text begins kTopMargin from the top; the first page's further down, under
  // the logo, by the space before its first paragraph.
  const std::string under = "<w:spacing w:before=\"" + Twips(FirstTextTop(head) - kTopMargin) + "\"/>";
  // The date field's format needs quotation marks inside an attribute, hence the &quot; around it;
  // the word for the date is only what shows until the field is updated. Without titlePg the
  // "first" header and footer would be ignored and the logo would not appear. The footer is
  // referred to twice since the first page does not take over the default one.
  return std::string(XmlDeclaration) + "<w:document xmlns:w=\"" + WordMainNamespace + "\" xmlns:r=\"" +
         OfficeRelationships + "\"><w:body>" + DocxPlaceholder("Sender", words.Sender, words.Sender, under) +
         DocxPlaceholder("Recipient", words.Recipient, words.Recipient) +
         "<w:p><w:pPr><w:pStyle w:val=\"Date\"/></w:pPr><w:fldSimple w:instr=\" DATE \\@ &quot;" + words.DateFormat +
         "&quot; \"><w:r><w:t>" + MarkupEscaped(words.Date) + "</w:t></w:r></w:fldSimple></w:p>" +
         DocxPlaceholder("Subject", words.Subject, words.Subject) +
         DocxPlaceholder("BodyText", words.Body, words.Body) +
         DocxPlaceholder("Closing", words.Closing, words.Closing) +
         DocxPlaceholder("Signature", words.Signer, words.Signer) +
         "<w:sectPr><w:headerReference w:type=\"first\" r:id=\"rId2\"/>"
         "<w:headerReference w:type=\"default\" r:id=\"rId3\"/><w:footerReference w:type=\"first\" r:id=\"rId4\"/>"
         "<w:footerReference w:type=\"default\" r:id=\"rId4\"/><w:pgSz w:w=\"" +
         Twips(paper.Width) + "\" w:h=\"" + Twips(paper.Height) + "\"/><w:pgMar w:top=\"" + Twips(kTopMargin) +
         "\" w:right=\"" + Twips(kSideMargin) + "\" w:bottom=\"" + Twips(kBottomMargin) + "\" w:left=\"" +
         Twips(kSideMargin) + "\" w:header=\"" + Twips(LetterheadLogoEdgeCm) + "\" w:footer=\"" + Twips(1) +
         "\" w:gutter=\"0\"/><w:titlePg/></w:sectPr></w:body></w:document>\n";
}

std::string DocxParagraphStyle(const char* id, const char* name, const std::string& paragraph,
                               const std::string& run = "") {
  // `paragraph` and `run` are raw XML. The run properties are left out when empty, and must come
  // after the paragraph properties, as the schema orders them.
  return std::string("<w:style w:type=\"paragraph\" w:customStyle=\"1\" w:styleId=\"") + id + "\"><w:name w:val=\"" +
         name + "\"/><w:basedOn w:val=\"Normal\"/><w:qFormat/><w:pPr>" + paragraph + "</w:pPr>" +
         (run.empty() ? "" : "<w:rPr>" + run + "</w:rPr>") + "</w:style>";
}

// The measures repeat those of OttStyles in other units, so change both together. Font size counts
// in half points, so 18 is 9 pt; line spacing counts in 240ths of a line, so 312 / 240 = 1.3 is
// the 130% there. DocxBaseStyles leaves w:styles open, and it is closed here after
// PlaceholderText, the style that DocxPlaceholder's runs name.
std::string DotxStyles(const LetterTemplate& letter) {
  return DocxBaseStyles(letter.Head.LanguageTag) +
         DocxParagraphStyle("Sender", "Sender", "<w:spacing w:after=\"" + Twips(0.8) + "\"/>", "<w:sz w:val=\"18\"/>") +
         DocxParagraphStyle("Recipient", "Recipient", "<w:spacing w:after=\"" + Twips(0.8) + "\"/>") +
         DocxParagraphStyle("Date", "Date", "<w:spacing w:after=\"" + Twips(0.8) + "\"/><w:jc w:val=\"right\"/>") +
         DocxParagraphStyle("Subject", "Subject", "<w:spacing w:after=\"" + Twips(0.5) + "\"/>", "<w:b/>") +
         DocxParagraphStyle("BodyText", "Body Text", "<w:spacing w:after=\"" + Twips(0.25) +
                                                         "\" w:line=\"312\" w:lineRule=\"auto\"/>") +
         DocxParagraphStyle("Closing", "Closing",
                            "<w:spacing w:before=\"" + Twips(0.5) + "\" w:after=\"" + Twips(1.5) + "\"/>") +
         DocxParagraphStyle("Signature", "Signature", "") +
         "<w:style w:type=\"character\" w:styleId=\"PlaceholderText\"><w:name w:val=\"Placeholder Text\"/>"
         "<w:rPr><w:color w:val=\"666666\"/></w:rPr></w:style></w:styles>\n";
}

// Holds a single empty paragraph, as a header needs at least one. With no picture in it, it needs
// no relationships part, unlike header1.
std::string DotxPlainHeader() {
  return std::string(XmlDeclaration) + "<w:hdr xmlns:w=\"" + WordMainNamespace +
         "\"><w:p><w:pPr><w:pStyle w:val=\"Header\"/></w:pPr></w:p></w:hdr>\n";
}

}  // namespace

std::vector<PackagePart> OttLetterTemplate(const LetterTemplate& letter) {
  // The mimetype part has to stay first and uncompressed, so that a program can tell the format
  // from the archive's first bytes without unpacking it.
  return {
      {"mimetype", kOttType, true},
      {"META-INF/manifest.xml", OdfManifest(kOttType)},
      {"content.xml", OttContent(letter)},
      {"styles.xml", OttStyles(letter)},
      {"meta.xml", OttMeta(letter)},
      {"Pictures/logo.svg", letter.Head.Logo.Svg},
  };
}

std::vector<PackagePart> DotxLetterTemplate(const LetterTemplate& letter) {
  // A part finds its pictures through its own relationships, so the logo's go with header1.xml and
  // not with the document's. The paths here must match the names in DotxContentTypes and
  // DotxDocumentRelationships.
  return {
      {"[Content_Types].xml", DotxContentTypes()},
      {"_rels/.rels", DocxPackageRelationships()},
      {"docProps/core.xml", CoreProperties(Title(letter), letter.Head.LanguageTag)},
      {"word/document.xml", DotxDocument(letter)},
      {"word/_rels/document.xml.rels", DotxDocumentRelationships()},
      {"word/styles.xml", DotxStyles(letter)},
      {"word/header1.xml", DocxLogoHeader(letter.Head)},
      {"word/_rels/header1.xml.rels", DocxLogoRelationships()},
      {"word/header2.xml", DotxPlainHeader()},
      {"word/footer1.xml", DocxFooter(letter.Head.Organisation)},
      {"word/media/logo.png", letter.Head.Logo.Png},
      {"word/media/logo.svg", letter.Head.Logo.Svg},
  };
}

}  // namespace zek

"""Checks of the kit's office templates, as letter_templates.sh and slide_templates.sh read
them back. Each command prints what is wrong, one line each, and exits 1 when anything is.

    office_check.py dotx FILE PAPER LANG ORG     python-docx reads the template's parts: its
                                                 size, the logo in the first page's header
                                                 alone, the footer, the styles, the places
    office_check.py ott FILE LANG                the package is a text template whose places
                                                 are placeholders and a date field
    office_check.py made FILE KIND               LibreOffice's document made from a template
                                                 is a document of KIND (odt, docx), not a
                                                 template, and keeps the places
    office_check.py lengthen FILE                adds pages of text to a made document
    office_check.py logo_box PAGE.pgm DPI PRESENT LEFT TOP RIGHT BOTTOM
                                                 the page's ink inside the box (cm from the
                                                 top-left corner) fills at least half its
                                                 width and height (PRESENT 1), or there is
                                                 none (0)
"""
import io
import re
import sys
import zipfile

faults = []

WORD_TEMPLATE = "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml"
WORD_DOCUMENT = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"
PAPERS = {"A4": (21.0, 29.7), "LETTER": (21.59, 27.94)}
STYLES = ["Sender", "Recipient", "Date", "Subject", "Body Text", "Closing", "Signature"]


def dotx(path, paper, lang, organisation):
    import docx
    from docx.opc.constants import RELATIONSHIP_TYPE as RT
    from docx.opc.part import PartFactory
    from docx.package import Package
    from docx.parts.document import DocumentPart

    # python-docx opens documents alone; a template's main part is the same part.
    PartFactory.part_type_for[WORD_TEMPLATE] = DocumentPart
    package = Package.open(path)
    main = package.main_document_part
    if main.content_type != WORD_TEMPLATE:
        faults.append("the main part is %s, not a template's" % main.content_type)
    document = main.document
    section = document.sections[0]
    size = (round(section.page_width.cm, 2), round(section.page_height.cm, 2))
    if size != PAPERS[paper]:
        faults.append("the page is %s cm, not %s" % (size, paper))
    if not section.different_first_page_header_footer:
        faults.append("the first page has no header of its own")
    first = sorted(r.target_part.content_type for r in section.first_page_header.part.rels.values()
                   if r.reltype == RT.IMAGE)
    if first != ["image/png", "image/svg+xml"]:
        faults.append("the first page's header holds %s" % first)
    later = [r for r in section.header.part.rels.values() if r.reltype == RT.IMAGE]
    if later or section.header.is_linked_to_previous:
        faults.append("the later pages' header is not a header of its own without the logo")
    for name, footer in (("first", section.first_page_footer), ("later", section.footer)):
        if [p.text for p in footer.paragraphs] != [organisation]:
            faults.append("the %s pages' footer says %s" % (name, [p.text for p in footer.paragraphs]))
    names = [s.name for s in document.styles]
    for style in STYLES:
        if style not in names:
            faults.append("no style %s" % style)
    styles_xml = main.styles.element.xml
    if 'w:lang w:val="%s"' % lang not in styles_xml:
        faults.append("the styles' language is not %s" % lang)
    body = document.element.body.xml
    for tag in ("Sender", "Recipient", "Subject", "BodyText", "Closing", "Signature"):
        if '<w:tag w:val="%s"/>' % tag not in body:
            faults.append("no place for %s" % tag)
    if " DATE " not in body:
        faults.append("no date field")


def parts_of(path):
    with zipfile.ZipFile(path) as z:
        return {info.filename: z.read(info) for info in z.infolist()}, z.infolist()


def ott(path, lang):
    parts, infos = parts_of(path)
    if infos[0].filename != "mimetype" or infos[0].compress_type != zipfile.ZIP_STORED:
        faults.append("the package does not begin with its stored mimetype")
    if parts.get("mimetype") != b"application/vnd.oasis.opendocument.text-template":
        faults.append("the package is %s, not a text template" % parts.get("mimetype"))
    content = parts["content.xml"].decode()
    if content.count("<text:placeholder ") != 6:
        faults.append("%d placeholders, not 6" % content.count("<text:placeholder "))
    if "<text:date " not in content:
        faults.append("no date field")
    styles = parts["styles.xml"].decode()
    language, country = lang.split("-")
    if 'fo:language="%s" fo:country="%s"' % (language, country) not in styles:
        faults.append("the styles' language is not %s" % lang)
    first = re.search(r'<style:master-page style:name="First_20_Page".*?</style:master-page>', styles, re.S)
    later = re.search(r'<style:master-page style:name="Standard".*?</style:master-page>', styles, re.S)
    if not first or "Pictures/logo.svg" not in first.group(0):
        faults.append("the first page's master has no logo")
    if not later or "draw:frame" in later.group(0) or "<style:footer>" not in later.group(0):
        faults.append("the later pages' master has a logo or no footer")


def made(path, kind):
    parts, _ = parts_of(path)
    if kind == "odt":
        if parts.get("mimetype") != b"application/vnd.oasis.opendocument.text":
            faults.append("LibreOffice made %s, not a text document" % parts.get("mimetype"))
        content = parts["content.xml"].decode()
        if content.count("<text:placeholder ") != 6:
            faults.append("the made document keeps %d placeholders, not 6" % content.count("<text:placeholder "))
    else:
        types = parts["[Content_Types].xml"].decode()
        if WORD_DOCUMENT not in types:
            faults.append("LibreOffice made no Word document")


def lengthen(path):
    parts, infos = parts_of(path)
    text = "A line of the letter's text, long enough to fill the page with many lines of its kind. " * 6
    if "content.xml" in parts:
        content = parts["content.xml"].decode()
        more = "".join("<text:p>%s</text:p>" % text for _ in range(40))
        parts["content.xml"] = content.replace("</office:text>", more + "</office:text>").encode()
    else:
        document = parts["word/document.xml"].decode()
        more = "".join("<w:p><w:r><w:t>%s</w:t></w:r></w:p>" % text for _ in range(40))
        at = document.rindex("<w:sectPr")
        parts["word/document.xml"] = (document[:at] + more + document[at:]).encode()
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as z:
        for info in infos:
            z.writestr(info, parts[info.filename])
    open(path, "wb").write(out.getvalue())


def read_pgm(name):
    data = open(name, "rb").read()
    fields = re.match(rb"P5\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    return int(fields.group(1)), int(fields.group(2)), data[fields.end():]


def logo_box(page, dpi, present, left, top, right, bottom):
    width, height, pixels = read_pgm(page)
    per_cm = float(dpi) / 2.54
    x0, y0, x1, y1 = (int(float(v) * per_cm) for v in (left, top, right, bottom))
    ink = [(x, y) for y in range(max(0, y0), min(height, y1)) for x in range(max(0, x0), min(width, x1))
           if pixels[y * width + x] < 160]
    if present == "0":
        if ink:
            faults.append("%s: ink in the logo's place" % page)
        return
    if not ink:
        faults.append("%s: no logo in its place" % page)
        return
    across = (max(x for x, _ in ink) - min(x for x, _ in ink) + 1) / per_cm
    tall = (max(y for _, y in ink) - min(y for _, y in ink) + 1) / per_cm
    if across < 0.5 * (float(right) - float(left)) or tall < 0.5 * (float(bottom) - float(top)):
        faults.append("%s: the ink in the logo's place is %.2f x %.2f cm" % (page, across, tall))


commands = {"dotx": dotx, "ott": ott, "made": made, "lengthen": lengthen, "logo_box": logo_box}
commands[sys.argv[1]](*sys.argv[2:])
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)

"""Checks of the kit's slide templates, as slide_templates.sh reads them back. Each
command prints what is wrong, one line each, and exits 1 when anything is.

    slide_check.py pptx FILE LANG       the parts (presentation, master, layouts, slides,
                                        relationships, content types) agree; the logo is on
                                        the master and the layouts, its PNG sharp on a
                                        screen 3840 pixels wide, with its SVG
    slide_check.py odp FILE LANG        a master page a layout, each with the logo, SVG
                                        with a PNG fallback; the slides on them
    slide_check.py add FILE             adds an empty slide made from each layout
    slide_check.py logo PAGE.png GROUND CX CY D
                                        the page (16:9) has ink unlike its GROUND (#RRGGBB)
                                        across the logo's circle of diameter D cm centred at
                                        (CX, CY) cm from its top-left corner
"""
import io
import posixpath
import re
import struct
import sys
import zipfile

faults = []
SLIDE_CM = (33.867, 19.05)
EMU = 360000


def read(path):
    with zipfile.ZipFile(path) as z:
        return [info for info in z.infolist()], {info.filename: z.read(info) for info in z.infolist()}


def rels_of(parts, part):
    folder, name = posixpath.split(part)
    rels = parts.get(posixpath.join(folder, "_rels", name + ".rels"))
    if rels is None:
        return {}
    found = {}
    for m in re.finditer(rb'<Relationship Id="([^"]+)" Type="([^"]+)" Target="([^"]+)"', rels):
        target = posixpath.normpath(posixpath.join(folder, m.group(3).decode()))
        found[m.group(1).decode()] = (m.group(2).decode().rsplit("/", 1)[-1], target)
    return found


def pptx(path, lang):
    _, parts = read(path)
    types = parts["[Content_Types].xml"].decode()
    defaults = dict(re.findall(r'<Default Extension="([^"]+)" ContentType="([^"]+)"', types))
    overrides = dict(re.findall(r'<Override PartName="/([^"]+)" ContentType="([^"]+)"', types))
    for name in parts:
        if name == "[Content_Types].xml":
            continue
        if name not in overrides and name.rsplit(".", 1)[-1] not in defaults:
            faults.append("%s has no content type" % name)
    for name in overrides:
        if name not in parts:
            faults.append("the content types name %s, which is not there" % name)
    for name in parts:
        for rid, (kind, target) in rels_of(parts, name).items():
            if target not in parts:
                faults.append("%s's %s (%s) points to %s, which is not there" % (name, rid, kind, target))
    kind_of = lambda part: overrides.get(part, "").rsplit(".", 1)[-1].split("+")[0]
    presentation = parts["ppt/presentation.xml"].decode()
    size = re.search(r'<p:sldSz cx="(\d+)" cy="(\d+)"', presentation)
    if not size or abs(int(size.group(1)) / int(size.group(2)) - 16 / 9) > 0.001:
        faults.append("the slides are not 16:9: %s" % (size.groups() if size else None))
    rels = rels_of(parts, "ppt/presentation.xml")
    masters = [rels[r][1] for r in re.findall(r'<p:sldMasterId [^>]*r:id="([^"]+)"', presentation)]
    slides = [rels[r][1] for r in re.findall(r'<p:sldId [^>]*r:id="([^"]+)"', presentation)]
    if len(masters) != 1 or kind_of(masters[0]) != "slideMaster":
        faults.append("the presentation's masters are %s" % masters)
        return
    master = masters[0]
    master_xml = parts[master].decode()
    master_rels = rels_of(parts, master)
    layouts = [master_rels[r][1] for r in re.findall(r'<p:sldLayoutId [^>]*r:id="([^"]+)"', master_xml)]
    if [kind_of(l) for l in layouts] != ["slideLayout"] * 3:
        faults.append("the master's layouts are %s" % layouts)
    kinds = [re.search(r'<p:sldLayout [^>]*type="([^"]+)"', parts[l].decode()).group(1) for l in layouts]
    if kinds != ["title", "obj", "secHead"]:
        faults.append("the layouts are %s, not title, content and section" % kinds)

    def logo(part):
        xml = parts[part].decode()
        pic = re.search(r"<p:pic>.*?</p:pic>", xml)
        if not pic:
            return None
        pic = pic.group(0)
        rels = rels_of(parts, part)
        png = rels[re.search(r'<a:blip r:embed="([^"]+)"', pic).group(1)][1]
        svg = re.search(r'<asvg:svgBlip [^>]*r:embed="([^"]+)"', pic)
        width = int(re.search(r'<a:ext cx="(\d+)"', pic).group(1)) / EMU
        return png, rels[svg.group(1)][1] if svg else None, width, re.search(r'descr="([^"]+)"', pic)

    shown = logo(master)
    if not shown:
        faults.append("the master has no logo")
    for layout in layouts:
        xml = parts[layout].decode()
        if rels_of(parts, layout).get("rId1", ("", ""))[1] != master:
            faults.append("%s does not belong to the master" % layout)
        own = logo(layout)
        hides = 'showMasterSp="0"' in xml
        if hides and not own or not hides and own:
            faults.append("%s: its own logo %s, the master's shown %s" % (layout, bool(own), not hides))
        for placed in filter(None, [own, shown]):
            png, svg, width, descr = placed
            if not png.endswith(".png") or not svg or not svg.endswith(".svg") or not descr:
                faults.append("%s: the logo is %s with %s, %s" % (layout, png, svg, descr))
                continue
            pixels = struct.unpack(">I", parts[png][16:20])[0]
            needed = width / SLIDE_CM[0] * 3840
            if pixels < needed:
                faults.append("%s: the logo's PNG is %d pixels, %.0f shown on a 3840-pixel screen" %
                              (layout, pixels, needed))
    if len(slides) != 3:
        faults.append("%d example slides, not 3" % len(slides))
    for slide, layout in zip(slides, layouts):
        if rels_of(parts, slide).get("rId1", ("", ""))[1] != layout:
            faults.append("%s is not made from %s" % (slide, layout))
    for part in [master] + layouts + slides:
        for found in re.findall(r' lang="([^"]+)"', parts[part].decode()):
            if found != lang:
                faults.append("%s is tagged %s, not %s" % (part, found, lang))
    if 'typeface="Arial"' not in parts["ppt/theme/theme1.xml"].decode():
        faults.append("the theme's fonts are not Arial")


def odp(path, lang):
    infos, parts = read(path)
    if infos[0].filename != "mimetype" or parts["mimetype"] != b"application/vnd.oasis.opendocument.presentation":
        faults.append("the package is not a presentation beginning with its mimetype")
    styles, content = parts["styles.xml"].decode(), parts["content.xml"].decode()
    masters = re.findall(r'<style:master-page style:name="([^"]+)".*?</style:master-page>', styles, re.S)
    bodies = re.findall(r'<style:master-page .*?</style:master-page>', styles, re.S)
    if masters != ["Title", "Content", "Section"]:
        faults.append("the master pages are %s" % masters)
    for name, body in zip(masters, bodies):
        images = re.findall(r'<draw:image xlink:href="([^"]+)"[^>]*draw:mime-type="([^"]+)"', body)
        if images != [("Pictures/logo.svg", "image/svg+xml"), ("Pictures/logo.png", "image/png")]:
            faults.append("master %s's logo is %s, not the SVG with the PNG" % (name, images))
    used = re.findall(r'<draw:page [^>]*draw:master-page-name="([^"]+)"', content)
    if used != masters:
        faults.append("the slides are made from %s" % used)
    language, country = lang.split("-")
    if 'fo:language="%s" fo:country="%s"' % (language, country) not in styles:
        faults.append("the presentation's language is not %s" % lang)
    if 'style:font-name="Arial"' not in styles:
        faults.append("the text is not Arial")


def add(path):
    infos, parts = read(path)
    added = []
    if "content.xml" in parts:
        content = parts["content.xml"].decode()
        pages = "".join('<draw:page draw:name="Added %d" draw:master-page-name="%s"/>' % (i, name)
                        for i, name in enumerate(["Title", "Content", "Section"]))
        parts["content.xml"] = content.replace("</office:presentation>", pages + "</office:presentation>").encode()
    else:
        presentation = parts["ppt/presentation.xml"].decode()
        rels = parts["ppt/_rels/presentation.xml.rels"].decode()
        types = parts["[Content_Types].xml"].decode()
        for i in range(3):
            n = 4 + i
            name = "ppt/slides/slide%d.xml" % n
            parts[name] = ('<?xml version="1.0" encoding="UTF-8"?><p:sld '
                           'xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" '
                           'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" '
                           'xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main"><p:cSld><p:spTree>'
                           '<p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>'
                           '<p:grpSpPr/></p:spTree></p:cSld></p:sld>').encode()
            parts["ppt/slides/_rels/slide%d.xml.rels" % n] = (
                '<?xml version="1.0" encoding="UTF-8"?><Relationships '
                'xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" '
                'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout" '
                'Target="../slideLayouts/slideLayout%d.xml"/></Relationships>' % (i + 1)).encode()
            added += [name, "ppt/slides/_rels/slide%d.xml.rels" % n]
            presentation = presentation.replace("</p:sldIdLst>", '<p:sldId id="%d" r:id="rIdAdded%d"/></p:sldIdLst>'
                                                % (300 + i, n))
            rels = rels.replace("</Relationships>", '<Relationship Id="rIdAdded%d" Type="http://schemas.openxmlformats'
                                '.org/officeDocument/2006/relationships/slide" Target="slides/slide%d.xml"/>'
                                '</Relationships>' % (n, n))
            types = types.replace("</Types>", '<Override PartName="/%s" ContentType="application/vnd.openxmlformats-'
                                  'officedocument.presentationml.slide+xml"/></Types>' % name)
        parts["ppt/presentation.xml"] = presentation.encode()
        parts["ppt/_rels/presentation.xml.rels"] = rels.encode()
        parts["[Content_Types].xml"] = types.encode()
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as z:
        for info in infos:
            z.writestr(info, parts[info.filename])
        for name in added:
            z.writestr(name, parts[name])
    open(path, "wb").write(out.getvalue())


def logo(page, ground, cx, cy, diameter):
    from PIL import Image
    picture = Image.open(page).convert("RGB")
    width, height = picture.size
    if abs(width / height - 16 / 9) > 0.01:
        faults.append("%s is %dx%d, not 16:9" % (page, width, height))
    per_cm = width / SLIDE_CM[0]
    colour = tuple(int(ground[i:i + 2], 16) for i in (1, 3, 5))
    cx, cy, radius = float(cx) * per_cm, float(cy) * per_cm, float(diameter) / 2 * per_cm
    box = (int(cx - 1.15 * radius), int(cy - 1.15 * radius), int(cx + 1.15 * radius) + 1, int(cy + 1.15 * radius) + 1)
    data = picture.load()
    ink = [(x, y) for y in range(max(0, box[1]), min(height, box[3])) for x in range(max(0, box[0]), min(width, box[2]))
           if max(abs(a - b) for a, b in zip(data[x, y], colour)) > 60]
    if not ink:
        faults.append("%s: no logo at (%s, %s) cm" % (page, cx / per_cm, cy / per_cm))
        return
    xs, ys = [x for x, _ in ink], [y for _, y in ink]
    across, tall = (max(xs) - min(xs) + 1) / per_cm, (max(ys) - min(ys) + 1) / per_cm
    middle = ((max(xs) + min(xs)) / 2 / per_cm, (max(ys) + min(ys)) / 2 / per_cm)
    if abs(across - float(diameter)) > 0.12 * float(diameter) or abs(tall - float(diameter)) > 0.12 * float(diameter) \
            or abs(middle[0] - cx / per_cm) > 0.3 or abs(middle[1] - cy / per_cm) > 0.3:
        faults.append("%s: the logo's ink is %.2f x %.2f cm about (%.2f, %.2f), not %s cm about (%.2f, %.2f)" %
                      (page, across, tall, middle[0], middle[1], diameter, cx / per_cm, cy / per_cm))


commands = {"pptx": pptx, "odp": odp, "add": add, "logo": logo}
commands[sys.argv[1]](*sys.argv[2:])
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)

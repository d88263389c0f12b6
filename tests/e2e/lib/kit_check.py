"""Checks of the brand kit's files, as the kit's end-to-end test reads them back. Each
command prints what is wrong, one line each, and exits 1 when anything is.

    python3 kit_check.py same ARCHIVE FOLDER    the archive holds the folder's files, byte for byte
    python3 kit_check.py table FOLDER           each file's kind and size, one line each
    python3 kit_check.py manifest FOLDER        site.webmanifest is JSON whose icons exist at their sizes
    python3 kit_check.py ink PAGE.pgm DPI SIZE_CM RIGHT_CM TOP_CM
                                                the page's ink above its middle is the logo of that
                                                diameter (its height: the wording does not reach
                                                the circle's sides), that far from the right and
                                                top edges (within 1 mm)
    python3 kit_check.py overprint PDF [CUT [PAGE]]
                                                solid black is filled with /Overprint, any
                                                other ink with /Knockout; CUT's line overprints
    python3 kit_check.py circle PLATE.tif DPI RADIUS_CM
                                                the plate's ink is a circle of that radius
    python3 kit_check.py inside PLATE.tif DPI RADIUS_CM MARGIN_MM
                                                the plate's ink lies that far or more inside the
                                                circle of that radius about the page's centre
    python3 kit_check.py language PACKAGE TAG   the letterhead's text is in that language (nb-NO)
    python3 kit_check.py margin PAGE.pgm DPI MM the page's ink keeps that far from every edge
    python3 kit_check.py density PNG DPI        the PNG says that resolution (its pHYs chunk)
"""
import json
import math
import os
import re
import struct
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from plate_ink import read_plate  # noqa: E402

faults = []


def files_of(folder):
    found = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            found[os.path.relpath(path, folder)] = open(path, "rb").read()
    return found


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


def ico_sizes(data):
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    if reserved != 0 or kind != 1:
        return None
    sizes = []
    for i in range(count):
        w, h, _, _, _, _, size, offset = struct.unpack("<BBBBHHII", data[6 + 16 * i:22 + 16 * i])
        inner = png_size(data[offset:offset + size])
        sizes.append(inner if inner else (w or 256, h or 256))
    return sizes


def kind_and_size(path, data):
    ext = path.rsplit(".", 1)[-1].lower()
    if ext == "png":
        size = png_size(data)
        return "png", "%dx%d" % size if size else "not a PNG"
    if ext == "ico":
        sizes = ico_sizes(data)
        return "ico", ",".join("%dx%d" % s for s in sizes) if sizes else "not an ICO"
    if ext == "svg":
        box = re.search(rb'viewBox="([^"]*)"', data)
        return "svg", box.group(1).decode() if box else "no viewBox"
    if ext in ("pdf", "eps"):
        head = b"%PDF-" if ext == "pdf" else b"%!PS-Adobe-2.0 EPSF"
        return ext, "ok" if data.startswith(head) else "not a file of its kind"
    if ext in ("odt", "docx", "ott", "dotx", "odp", "pptx"):
        try:
            names = zipfile.ZipFile(__import__("io").BytesIO(data)).namelist()
        except zipfile.BadZipFile:
            return ext, "not a package"
        first = names[0] if names else ""
        return ext, "%d parts, first %s" % (len(names), first)
    if ext in ("txt", "webmanifest", "html"):
        return ext, "text" if data.decode("utf-8", "replace").isprintable() or b"\n" in data else "binary"
    return ext, "?"


def same(archive, folder):
    inside = {}
    with zipfile.ZipFile(archive) as z:
        for info in z.infolist():
            if not info.filename.startswith("ZEK-LOGO-KIT/"):
                faults.append("the archive's %s is outside ZEK-LOGO-KIT/" % info.filename)
            inside[info.filename[len("ZEK-LOGO-KIT/"):]] = z.read(info)
    written = files_of(folder)
    for name in sorted(set(inside) | set(written)):
        if name not in inside:
            faults.append("%s is in the folder, not in the archive" % name)
        elif name not in written:
            faults.append("%s is in the archive, not in the folder" % name)
        elif inside[name] != written[name]:
            faults.append("%s differs between the archive and the folder" % name)


def table(folder):
    for name, data in sorted(files_of(folder).items()):
        print("%s %s %s" % ((name,) + kind_and_size(name, data)))


def manifest(folder):
    web = os.path.join(folder, "web")
    try:
        site = json.load(open(os.path.join(web, "site.webmanifest")))
    except ValueError as e:
        faults.append("site.webmanifest is not JSON: %s" % e)
        return
    if not site.get("icons"):
        faults.append("site.webmanifest names no icons")
    if not re.fullmatch(r"#[0-9a-fA-F]{6}", site.get("theme_color", "")):
        faults.append("site.webmanifest has no theme colour: %r" % site.get("theme_color"))
    for icon in site.get("icons", []):
        path = os.path.join(web, icon["src"])
        if not os.path.exists(path):
            faults.append("the icon %s is not there" % icon["src"])
            continue
        size = png_size(open(path, "rb").read())
        if size is None or "%dx%d" % size != icon.get("sizes"):
            faults.append("the icon %s is %s, not %s" % (icon["src"], size, icon.get("sizes")))


def read_pgm(name):
    data = open(name, "rb").read()
    fields = re.match(rb"P5\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    width, height = int(fields.group(1)), int(fields.group(2))
    return width, height, data[fields.end():]


def ink(page, dpi, size_cm, right_cm, top_cm):
    width, height, pixels = read_pgm(page)
    per_cm = float(dpi) / 2.54
    xs, ys = [], []
    for y in range(height // 2):
        row = pixels[y * width:(y + 1) * width]
        for x in range(width):
            if row[x] < 128:
                xs.append(x)
                ys.append(y)
    if not xs:
        faults.append("%s: no ink in the upper half" % page)
        return
    found = {
        "size": (max(ys) - min(ys) + 1) / per_cm,
        "right": (width - max(xs) - 1) / per_cm,
        "top": min(ys) / per_cm,
    }
    for what, wanted in (("size", size_cm), ("right", right_cm), ("top", top_cm)):
        if abs(found[what] - float(wanted)) > 0.1:
            faults.append("%s: the logo's %s is %.2f cm, not %s" % (page, what, found[what], wanted))


def overprint(pdf, cut=None, number="1"):
    """The content of the page of that number, as qpdf decodes it: nothing overprints
    before the first /Overprint, and the cut line's Separation colour space (named `cut`)
    is stroked in overprint."""
    view = json.loads(subprocess.run(["qpdf", "--json", "--json-key=pages", "--json-key=qpdf", pdf],
                                     check=True, capture_output=True).stdout)
    page = view["pages"][int(number) - 1]
    objects = view["qpdf"][1]
    content = page["contents"][0].split()[0]
    resources = objects["obj:%s 0 R" % page["object"].split()[0]]["value"]["/Resources"]
    states = resources.get("/ExtGState", {})
    for name, on in (("/Overprint", True), ("/Knockout", False)):
        gs = states.get(name, {})
        if gs.get("/OP") is not on or gs.get("/op") is not on or gs.get("/OPM") != 1:
            faults.append("the ExtGState %s is %s" % (name, gs))
    cut_space = None
    for name, space in resources.get("/ColorSpace", {}).items():
        if isinstance(space, list) and len(space) > 1 and space[1] == "/" + str(cut):
            cut_space = name
    if cut and not cut_space:
        faults.append("no Separation colour space %s" % cut)
    tokens = subprocess.run(["qpdf", "--show-object=" + content, "--filtered-stream-data", pdf], check=True,
                            capture_output=True).stdout.decode("latin-1").split()
    state = "/Knockout"
    black = 0
    stroked = False
    for i, token in enumerate(tokens):
        if token == "gs":
            state = tokens[i - 1]
        elif token in ("k", "K"):
            inks = [float(t) for t in tokens[i - 4:i]]
            solid_black = inks == [0, 0, 0, 1]
            black += solid_black
            wanted = "/Overprint" if solid_black else "/Knockout"
            if state != wanted:
                faults.append("%s %s is set under %s" % (" ".join(tokens[i - 4:i]), token, state))
        elif token in ("cs", "CS") and tokens[i - 1] != cut_space and state != "/Knockout":
            faults.append("the spot colour %s is set under %s" % (tokens[i - 1], state))
        elif token == "CS" and tokens[i - 1] == cut_space:
            stroked = True
            if state != "/Overprint":
                faults.append("the cut line is stroked under %s" % state)
    if not black:
        faults.append("no solid black in the content")
    if cut_space and not stroked:
        faults.append("no stroke in %s" % cut)


def circle(plate, dpi, radius_cm):
    width, height, pixels = read_plate(plate)
    blank = pixels[0]
    points = [(i % width, i // width) for i, p in enumerate(pixels) if p != blank]
    if not points:
        faults.append("%s: no ink" % plate)
        return
    cx = sum(x for x, _ in points) / len(points)
    cy = sum(y for _, y in points) / len(points)
    per_cm = float(dpi) / 2.54
    distances = [math.hypot(x - cx, y - cy) / per_cm for x, y in points]
    wanted = float(radius_cm)
    if max(abs(d - wanted) for d in distances) > 0.05:
        faults.append("%s: the ink lies %.3f to %.3f cm from its centre, not %s" %
                      (plate, min(distances), max(distances), radius_cm))
    sectors = set(int((math.atan2(y - cy, x - cx) + math.pi) / (2 * math.pi) * 36) % 36 for x, y in points)
    if len(sectors) != 36:
        faults.append("%s: the ink goes round %d of 36 sectors" % (plate, len(sectors)))


def inside(plate, dpi, radius_cm, margin_mm):
    width, height, pixels = read_plate(plate)
    blank = pixels[0]
    per_cm = float(dpi) / 2.54
    farthest = max((math.hypot(i % width + 0.5 - width / 2, i // width + 0.5 - height / 2)
                    for i, p in enumerate(pixels) if p != blank), default=0) / per_cm
    if farthest > float(radius_cm) - float(margin_mm) / 10:
        faults.append("%s: the ink reaches %.2f mm inside the circle of %s cm, not %s mm" %
                      (plate, (float(radius_cm) - farthest) * 10, radius_cm, margin_mm))


def language(package, tag):
    parts = zipfile.ZipFile(package)
    if package.lower().endswith((".odt", ".ott")):
        lang, _, country = tag.partition("-")
        wanted, part = 'fo:language="%s" fo:country="%s"' % (lang, country), "styles.xml"
    else:
        wanted, part = '<w:lang w:val="%s"/>' % tag, "word/styles.xml"
    if wanted not in parts.read(part).decode():
        faults.append("%s: %s does not say %s" % (package, part, wanted))


def margin(page, dpi, mm):
    width, height, pixels = read_pgm(page)
    per_mm = float(dpi) / 25.4
    inked = [i for i, p in enumerate(pixels) if p < 250]
    if not inked:
        faults.append("%s: no ink" % page)
        return
    xs = [i % width for i in inked]
    ys = [i // width for i in inked]
    # Within a pixel of the margin.
    least = float(mm) - 1 / per_mm
    for edge, gap in (("left", min(xs)), ("right", width - 1 - max(xs)), ("top", min(ys)),
                      ("bottom", height - 1 - max(ys))):
        if gap / per_mm < least:
            faults.append("%s: ink %.1f mm from the %s edge, not %s mm" % (page, gap / per_mm, edge, mm))


def density(path, dpi):
    data = open(path, "rb").read()
    at = data.find(b"pHYs")
    if at < 0 or at > data.find(b"IDAT"):
        faults.append("%s says no resolution" % path)
        return
    x, y, unit = struct.unpack(">IIB", data[at + 4:at + 13])
    said = [v * 0.0254 for v in (x, y)]
    if unit != 1 or any(abs(v - float(dpi)) > 0.1 for v in said):
        faults.append("%s says %.2f x %.2f pixels an inch (unit %d), not %s" % (path, said[0], said[1], unit, dpi))


commands = {"same": same, "density": density, "inside": inside, "language": language, "margin": margin, "table": table, "manifest": manifest, "ink": ink, "overprint": overprint,
            "circle": circle}
commands[sys.argv[1]](*sys.argv[2:])
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)

"""Checks of a member's items and of the kit's pictures for the web, as kit_member.sh reads
them back. Each command prints what is wrong, one line each, and exits 1 when anything is.

    member_check.py signature FOLDER LANG LINE...   member/SIGNATURE.HTML and .TXT give the
                                                    lines in order, in a table mail programs
                                                    keep, with the picture at half its pixels
    member_check.py head FOLDER                     web/head.html links files that web/ holds
    member_check.py placed PNG W H GROUND LEFT TOP RIGHT BOTTOM
                                                    a W x H picture on the opaque GROUND
                                                    (#RRGGBB) whose ink lies within the box
                                                    and reaches near its sides
    member_check.py within_circle PNG FRACTION      the ink lies inside the circle of FRACTION
                                                    of the width about the centre
    member_check.py card PDF N W_MM H_MM PAGE.png DPI
                                                    the print file's page N has a trim box of
                                                    W x H mm, its bleed 3 mm beyond, and its
                                                    ink (the media box drawn at DPI) lies 5 mm
                                                    inside the trim
    member_check.py line_ink A.png B.png            the top line's ink of two cards' backs
                                                    differs and is about as wide
"""
import html.parser
import json
import math
import os
import sys

from PIL import Image

faults = []


class Markup(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.tags = []
        self.attributes = {}
        self.text = []

    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        self.attributes.setdefault(tag, []).append(dict(attrs))

    def handle_data(self, data):
        if data.strip():
            self.text.append(data.strip())


def signature(folder, lang, *lines):
    member = os.path.join(folder, "member")
    source = open(os.path.join(member, "SIGNATURE.HTML"), encoding="utf-8").read()
    markup = Markup()
    markup.feed(source)
    for forbidden in ("script", "link", "style", "iframe", "object"):
        if forbidden in markup.tags:
            faults.append("the signature holds <%s>" % forbidden)
    for said in ("http:", "https:", "@font-face", "url(", "@import"):
        if said in source.lower():
            faults.append("the signature names %s" % said)
    if markup.tags.count("table") != 1:
        faults.append("the signature has %d tables, not one" % markup.tags.count("table"))
    if markup.attributes.get("html", [{}])[0].get("lang") != lang:
        faults.append("the signature's language is %s, not %s" % (markup.attributes.get("html"), lang))
    images = markup.attributes.get("img", [])
    if len(images) != 1:
        faults.append("the signature has %d pictures, not one" % len(images))
    else:
        image = images[0]
        if "ZEK" not in image.get("alt", "") or "UNIVERSITY" not in image.get("alt", "").upper() and \
                "UNIVERSITET" not in image.get("alt", "").upper():
            faults.append("the picture's alternative text is %r" % image.get("alt"))
        width, height = int(image.get("width", 0)), int(image.get("height", 0))
        style = image.get("style", "")
        if "width:%dpx" % width not in style or "height:%dpx" % height not in style:
            faults.append("the picture's CSS size %r is not its size %dx%d" % (style, width, height))
        picture = Image.open(os.path.join(member, image["src"]))
        if picture.size != (2 * width, 2 * height):
            faults.append("the picture is %s pixels, not twice %dx%d" % (picture.size, width, height))
    shown = markup.text[1:]  # after the title
    # The organisation's name comes after the role.
    wanted = [line for line in lines if line]
    found = [line for line in shown if "UNIVERSIT" not in line.upper()]
    if found != wanted:
        faults.append("the signature shows %s, not %s" % (found, wanted))
    text = open(os.path.join(member, "SIGNATURE.TXT"), encoding="utf-8").read()
    if not text.startswith("-- \n"):
        faults.append("the plain signature does not begin with the '-- ' line")
    plain = [line for line in text.split("\n")[1:] if line and "UNIVERSIT" not in line.upper()]
    if plain != wanted:
        faults.append("the plain signature gives %s, not %s" % (plain, wanted))


def head(folder):
    web = os.path.join(folder, "web")
    source = open(os.path.join(web, "head.html"), encoding="utf-8").read()
    markup = Markup()
    markup.feed(source)
    links = {link.get("rel"): link.get("href", "") for link in markup.attributes.get("link", [])}
    for rel in ("icon", "apple-touch-icon", "manifest"):
        if rel not in links:
            faults.append("head.html has no %s link" % rel)
    for link in markup.attributes.get("link", []):
        name = link.get("href", "").lstrip("/")
        if not os.path.exists(os.path.join(web, name)):
            faults.append("head.html links %s, which web/ does not hold" % link.get("href"))
    site = json.load(open(os.path.join(web, "site.webmanifest")))
    colours = [m.get("content") for m in markup.attributes.get("meta", []) if m.get("name") == "theme-color"]
    if colours != [site.get("theme_color")]:
        faults.append("head.html's theme colour %s is not the manifest's %s" % (colours, site.get("theme_color")))


def ink_of(picture, ground):
    rgb = picture.convert("RGB")
    width, height = rgb.size
    data = rgb.load()
    return [(x, y) for y in range(height) for x in range(width)
            if max(abs(a - b) for a, b in zip(data[x, y], ground)) > 24]


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def placed(png, width, height, ground, left, top, right, bottom):
    picture = Image.open(png)
    if picture.size != (int(width), int(height)):
        faults.append("%s is %s, not %sx%s" % (png, picture.size, width, height))
        return
    if picture.mode == "RGBA" and min(picture.getchannel("A").getdata()) != 255:
        faults.append("%s is not opaque" % png)
    colour = hex_colour(ground)
    if picture.convert("RGB").getpixel((0, int(height) - 1)) != colour:
        faults.append("%s's ground is %s, not %s" % (png, picture.convert("RGB").getpixel((0, 0)), ground))
    ink = ink_of(picture, colour)
    if not ink:
        faults.append("%s has no logo" % png)
        return
    xs, ys = [x for x, _ in ink], [y for _, y in ink]
    box = (min(xs), min(ys), max(xs) + 1, max(ys) + 1)
    wanted = tuple(int(v) for v in (left, top, right, bottom))
    # Inside the box (the wording's letters stand a little beyond the circle), and reaching
    # within 3 % of its size of each side.
    size = max(wanted[2] - wanted[0], wanted[3] - wanted[1])
    outside, short = 0.01 * size + 1, 0.03 * size + 2
    if any(abs(a - b) > short for a, b in zip(box, wanted)) or box[0] < wanted[0] - outside or \
            box[1] < wanted[1] - outside or box[2] > wanted[2] + outside or box[3] > wanted[3] + outside:
        faults.append("%s: the logo lies in %s, not %s" % (png, box, wanted))


def within_circle(png, fraction):
    picture = Image.open(png)
    width, height = picture.size
    ink = ink_of(picture, (255, 255, 255))
    if not ink:
        faults.append("%s has no mark" % png)
        return
    farthest = max(math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) for x, y in ink)
    if farthest > float(fraction) * width / 2:
        faults.append("%s: the mark reaches %.1f pixels from the centre, beyond %s of the half width" %
                      (png, farthest, fraction))


def boxes(pdf, number):
    import subprocess
    info = subprocess.run(["pdfinfo", "-f", number, "-l", number, "-box", pdf], check=True, capture_output=True,
                          text=True).stdout
    found = {}
    for line in info.splitlines():
        name, _, values = line.partition(":")
        if name.endswith("Box"):
            found[name.split()[-1]] = [float(v) for v in values.split()]
    return found


def card(pdf, number, width_mm, height_mm, page, dpi):
    mm = 72 / 25.4
    found = boxes(pdf, number)
    trim, media, bleed = found.get("TrimBox"), found.get("MediaBox"), found.get("BleedBox")
    if not trim or abs(trim[2] - trim[0] - float(width_mm) * mm) > 0.1 or \
            abs(trim[3] - trim[1] - float(height_mm) * mm) > 0.1:
        faults.append("%s: the trim box is %s, not %s x %s mm" % (pdf, trim, width_mm, height_mm))
        return
    for name, box in (("media", media), ("bleed", bleed)):
        beyond = [trim[0] - box[0], trim[1] - box[1], box[2] - trim[2], box[3] - trim[3]]
        if not box or any(abs(b - 3 * mm) > 0.1 for b in beyond):
            faults.append("%s: the %s box reaches %s points beyond the trim, not 3 mm" % (pdf, name, beyond))
    picture = Image.open(page).convert("L")
    per_mm = float(dpi) / 25.4
    ink = [(x, y) for y in range(picture.size[1]) for x in range(picture.size[0]) if picture.getpixel((x, y)) < 200]
    if not ink:
        faults.append("%s: no ink" % pdf)
        return
    inset = (3 + 5) * per_mm - 1
    xs, ys = [x for x, _ in ink], [y for _, y in ink]
    if min(xs) < inset or min(ys) < inset or max(xs) > picture.size[0] - inset or max(ys) > picture.size[1] - inset:
        faults.append("%s: ink lies from (%.1f, %.1f) to (%.1f, %.1f) mm of the sheet, closer than 5 mm to the cut" %
                      (pdf, min(xs) / per_mm, min(ys) / per_mm, max(xs) / per_mm, max(ys) / per_mm))


def first_line(png):
    picture = Image.open(png).convert("L")
    width, height = picture.size
    rows = [y for y in range(height) if any(picture.getpixel((x, y)) < 128 for x in range(width))]
    band = [rows[0]]
    for y in rows[1:]:
        if y - band[-1] > 2:
            break
        band.append(y)
    return picture.crop((0, band[0] - 10, width, band[-1] + 1))


def line_ink(a, b):
    lines = [first_line(a), first_line(b)]
    widths = []
    for line in lines:
        xs = [x for x in range(line.size[0]) if any(line.getpixel((x, y)) < 128 for y in range(line.size[1]))]
        widths.append(max(xs) - min(xs) + 1)
    if lines[0].tobytes() == lines[1].tobytes():
        faults.append("the names' lines are drawn alike")
    if abs(widths[0] - widths[1]) > 0.25 * widths[1]:
        faults.append("the name's line is %d pixels wide, its plain letters' %d" % tuple(widths))


commands = {"signature": signature, "head": head, "placed": placed, "within_circle": within_circle, "card": card,
            "line_ink": line_ink}
commands[sys.argv[1]](*sys.argv[2:])
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)

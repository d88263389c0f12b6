"""Reads a print file back through qpdf's JSON view and checks what a print shop's
preflight checks: PDF 1.3, the PDF/X keys, an output intent with the profile embedded, the
page boxes, no RGB, no rgb operators and no font. Prints one line per fault; exits 1 on any.

    qpdf --json --json-stream-data=inline --decode-level=generalized FILE |
        python3 print_file_check.py LLX LLY URX URY BLEED_MM PROFILE DATE
"""
import base64
import json
import sys

llx, lly, urx, ury = (float(v) for v in sys.argv[1:5])
bleed = float(sys.argv[5]) * 72 / 25.4
profile = open(sys.argv[6], "rb").read()
date = sys.argv[7]
faults = []


def check(condition, what):
    if not condition:
        faults.append(what)


document = json.load(sys.stdin)["qpdf"]
header, objects = document
check(header["pdfversion"] == "1.3", "PDF version %s, not 1.3" % header["pdfversion"])


def resolve(value):
    if isinstance(value, str) and value.endswith(" R"):
        return objects["obj:" + value]
    return value


trailer = objects["trailer"]["value"]
root = resolve(trailer["/Root"])["value"]
info = resolve(trailer["/Info"])["value"]
check(len(trailer.get("/ID", [])) == 2, "no file identifier")
check(info.get("/GTS_PDFXVersion") == "u:PDF/X-1:2001", "GTS_PDFXVersion %s" % info.get("/GTS_PDFXVersion"))
check(info.get("/GTS_PDFXConformance") == "u:PDF/X-1a:2001", "GTS_PDFXConformance %s" % info.get("/GTS_PDFXConformance"))
check(info.get("/Trapped") == "/False", "Trapped %s" % info.get("/Trapped"))
check(info.get("/Title") == "u:ZEK-LOGO", "Title %s" % info.get("/Title"))
for key in ("/CreationDate", "/ModDate"):
    check(info.get(key) == "u:" + date, "%s %s, not %s" % (key, info.get(key), date))

intents = root.get("/OutputIntents", [])
check(len(intents) == 1, "%d output intents" % len(intents))
if intents:
    intent = resolve(intents[0])
    intent = intent.get("value", intent)
    check(intent.get("/S") == "/GTS_PDFX", "output intent subtype %s" % intent.get("/S"))
    check("/OutputConditionIdentifier" in intent, "no OutputConditionIdentifier")
    stream = resolve(intent.get("/DestOutputProfile", "0 0 R"))["stream"]
    check(stream["dict"].get("/N") == 4, "the profile has /N %s" % stream["dict"].get("/N"))
    check(base64.b64decode(stream["data"]) == profile, "the embedded profile is not " + sys.argv[6])

pages = resolve(root["/Pages"])["value"]["/Kids"]
check(len(pages) == 1, "%d pages" % len(pages))
page = resolve(pages[0])["value"]
near = lambda a, b: all(abs(x - y) < 0.0021 for x, y in zip(a, b))
box = [llx, lly, urx, ury]
check(near(page["/TrimBox"], box), "TrimBox %s, not the canvas %s" % (page["/TrimBox"], box))
media = [llx - bleed, lly - bleed, urx + bleed, ury + bleed]
check(near(page["/MediaBox"], media), "MediaBox %s, not %s" % (page["/MediaBox"], media))
if bleed > 0:
    check(near(page.get("/BleedBox", []), media), "BleedBox %s, not %s" % (page.get("/BleedBox"), media))

text = json.dumps(objects)
for word in ("/DeviceRGB", "/CalRGB", "/Font", "/FontFile", "/ICCBased", "/Group", "/SMask"):
    check(word not in text, "the file has %s" % word)
content = base64.b64decode(resolve(page["/Contents"])["stream"]["data"]).decode("latin-1").split()
for operator in ("rg", "RG", "BT", "Tj", "TJ", "Tf", "sc", "SC"):
    check(operator not in content, "the content has the operator %s" % operator)
check("f" in content, "the content fills nothing")

for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)

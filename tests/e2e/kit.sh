# The brand kit, read back by the readers its users have: the folder and the archive hold
# the same files, whose kinds and sizes are those of a table (PNG and ICO sizes, SVG
# viewBox); site.webmanifest is JSON whose icons are there at their sizes; the letterheads open in
# LibreOffice with the logo where they place it, vector in the ODT, and the DOCX is read by
# python-docx; the sticker's CutContour plate (Ghostscript tiffsep) is a circle of the cut's
# radius with every ink 3 mm inside it; the print files overprint black and knock out every
# other ink (qpdf); the guide's text names the colour values and the smallest size, as
# make's size warning gives it, and its page keeps 1 cm clear of the edges; a Bokmål kit is
# in Bokmål; the e-mail pictures say a screen's density; every radius gives the whole kit
# with the same pictures of a size in pixels; the social card keeps clear margins; the tab
# icons read on light and dark tabs (Pillow, Chromium). A folder holding a file of its own
# is not replaced.
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"
bin=$(absolute "$1")
need python3 qpdf gs pdftotext pdftoppm pdfimages
make_work_folder
SOURCE_DATE_EPOCH=1700000000
export SOURCE_DATE_EPOCH
check() { python3 "$E2E_LIB/kit_check.py" "$@"; }

mkdir "$WORK/folder" "$WORK/zip"
"$bin" kit -o "$WORK/folder" >"$WORK/out" 2>"$WORK/err" || fail "kit failed: $(cat "$WORK/err")"
[ "$(cat "$WORK/out")" = "$WORK/folder/ZEK-LOGO-KIT" ] || fail "kit said: $(cat "$WORK/out")"
"$bin" kit --zip -o "$WORK/zip" >/dev/null 2>"$WORK/err" || fail "kit --zip failed: $(cat "$WORK/err")"
kit=$WORK/folder/ZEK-LOGO-KIT
faults=$(check same "$WORK/zip/ZEK-LOGO-KIT.ZIP" "$kit") || fail "$faults"

check table "$kit" >"$WORK/table" || fail "the kit's files cannot be read"
cat >"$WORK/expected" <<'TABLE'
README.TXT txt text
ZEK-LOGO-GUIDE.PDF pdf ok
email/ZEK-LOGO-SIGNATURE-240PX.PNG png 240x240
email/ZEK-LOGO-SIGNATURE-480PX.PNG png 480x480
eps/ZEK-LOGO-BLACK.EPS eps ok
eps/ZEK-LOGO-BW.EPS eps ok
eps/ZEK-LOGO-COLOUR.EPS eps ok
eps/ZEK-LOGO-REVERSED.EPS eps ok
eps/ZEK-LOGO-WHITE.EPS eps ok
office/ZEK-LETTER-TEMPLATE-A4.DOTX dotx 12 parts, first [Content_Types].xml
office/ZEK-LETTER-TEMPLATE-A4.OTT ott 6 parts, first mimetype
office/ZEK-LETTER-TEMPLATE-LETTER.DOTX dotx 12 parts, first [Content_Types].xml
office/ZEK-LETTER-TEMPLATE-LETTER.OTT ott 6 parts, first mimetype
office/ZEK-LETTERHEAD-A4.DOCX docx 11 parts, first [Content_Types].xml
office/ZEK-LETTERHEAD-A4.ODT odt 6 parts, first mimetype
office/ZEK-LETTERHEAD-LETTER.DOCX docx 11 parts, first [Content_Types].xml
office/ZEK-LETTERHEAD-LETTER.ODT odt 6 parts, first mimetype
pdf/ZEK-LOGO-BLACK.PDF pdf ok
pdf/ZEK-LOGO-BW.PDF pdf ok
pdf/ZEK-LOGO-COLOUR.PDF pdf ok
pdf/ZEK-LOGO-REVERSED.PDF pdf ok
pdf/ZEK-LOGO-WHITE.PDF pdf ok
png/ZEK-LOGO-BLACK-1024PX.PNG png 1024x1024
png/ZEK-LOGO-BLACK-300DPI.PNG png 1205x1205
png/ZEK-LOGO-BLACK-512PX.PNG png 512x512
png/ZEK-LOGO-BW-1024PX.PNG png 1024x1024
png/ZEK-LOGO-BW-300DPI.PNG png 1205x1205
png/ZEK-LOGO-BW-512PX.PNG png 512x512
png/ZEK-LOGO-COLOUR-1024PX.PNG png 1024x1024
png/ZEK-LOGO-COLOUR-300DPI.PNG png 1205x1205
png/ZEK-LOGO-COLOUR-512PX.PNG png 512x512
png/ZEK-LOGO-REVERSED-1024PX.PNG png 1024x1024
png/ZEK-LOGO-REVERSED-300DPI.PNG png 1205x1205
png/ZEK-LOGO-REVERSED-512PX.PNG png 512x512
png/ZEK-LOGO-WHITE-1024PX.PNG png 1024x1024
png/ZEK-LOGO-WHITE-300DPI.PNG png 1205x1205
png/ZEK-LOGO-WHITE-512PX.PNG png 512x512
print/ZEK-LOGO-BLACK-INK.PDF pdf ok
print/ZEK-LOGO-CMYK.PDF pdf ok
print/ZEK-LOGO-SPOT-COLOURS.PDF pdf ok
print/ZEK-LOGO-STICKER.PDF pdf ok
slides/ZEK-SLIDES-DARK.ODP odp 7 parts, first mimetype
slides/ZEK-SLIDES-DARK.PPTX pptx 22 parts, first [Content_Types].xml
slides/ZEK-SLIDES-LIGHT.ODP odp 7 parts, first mimetype
slides/ZEK-SLIDES-LIGHT.PPTX pptx 22 parts, first [Content_Types].xml
social/ZEK-LOGO-CARD-1200X630.PNG png 1200x630
social/ZEK-LOGO-POST-1080X1080.PNG png 1080x1080
social/ZEK-MARK-PROFILE-400X400.PNG png 400x400
svg/ZEK-LOGO-BLACK.SVG svg 0 0 289.134 289.134
svg/ZEK-LOGO-BW.SVG svg 0 0 289.134 289.134
svg/ZEK-LOGO-COLOUR.SVG svg 0 0 289.134 289.134
svg/ZEK-LOGO-REVERSED.SVG svg 0 0 289.134 289.134
svg/ZEK-LOGO-WHITE.SVG svg 0 0 289.134 289.134
video/ZEK-BACKGROUND-DARK-1920X1080.PNG png 1920x1080
video/ZEK-BACKGROUND-LIGHT-1920X1080.PNG png 1920x1080
web/apple-touch-icon.png png 180x180
web/favicon.ico ico 16x16,32x32,48x48
web/favicon.svg svg 0 0 193.59 193.59
web/head.html html text
web/icon-192.png png 192x192
web/icon-512.png png 512x512
web/icon-maskable-512.png png 512x512
web/site.webmanifest webmanifest text
TABLE
diff "$WORK/expected" "$WORK/table" >"$WORK/diff" || fail "the kit's files are not the table's: $(cat "$WORK/diff")"
faults=$(check manifest "$kit") || fail "$faults"
# The e-mail pictures are placed at their size on a screen: 96 pixels an inch, the twin for
# sharp screens at twice that.
faults=$(check density "$kit/email/ZEK-LOGO-SIGNATURE-240PX.PNG" 96) || fail "$faults"
faults=$(check density "$kit/email/ZEK-LOGO-SIGNATURE-480PX.PNG" 192) || fail "$faults"

# Every radius gives the whole kit, whose pictures of a size in pixels (the site's icons,
# the PNGs of 512 and 1024 pixels, the card, the e-mail pictures) are drawn at that size:
# the same whatever the radius.
cut -d' ' -f1 "$WORK/expected" >"$WORK/names"
for radius in 0.1 0.17 0.232; do
  mkdir "$WORK/r$radius"
  "$bin" kit --radius=$radius -o "$WORK/r$radius" >/dev/null 2>"$WORK/err" ||
    fail "kit --radius=$radius failed: $(grep -v 'print shops ask' "$WORK/err")"
  check table "$WORK/r$radius/ZEK-LOGO-KIT" | cut -d' ' -f1 | diff "$WORK/names" - >"$WORK/diff" ||
    fail "the kit of radius $radius lacks files: $(cat "$WORK/diff")"
  for picture in web/favicon.ico web/favicon.svg web/apple-touch-icon.png web/icon-192.png web/icon-512.png \
    web/icon-maskable-512.png png/ZEK-LOGO-COLOUR-512PX.PNG png/ZEK-LOGO-WHITE-1024PX.PNG \
    social/ZEK-LOGO-CARD-1200X630.PNG email/ZEK-LOGO-SIGNATURE-240PX.PNG; do
    cmp -s "$kit/$picture" "$WORK/r$radius/ZEK-LOGO-KIT/$picture" || fail "$picture differs at radius $radius"
  done
done

# Black overprints in every print file, nothing else does; the sticker's cut line does.
for file in CMYK SPOT-COLOURS BLACK-INK; do
  faults=$(check overprint "$kit/print/ZEK-LOGO-$file.PDF") || fail "ZEK-LOGO-$file.PDF: $faults"
done
faults=$(check overprint "$kit/print/ZEK-LOGO-STICKER.PDF" CutContour) || fail "the sticker: $faults"
# The cut runs round the logo of 5 cm at 5.4 cm, every ink 3 mm or more inside it (the
# sticker printers' safe zone).
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=tiffsep -sCompression=none -r150 -o "$WORK/sticker.tif" \
  "$kit/print/ZEK-LOGO-STICKER.PDF" >"$WORK/gs" 2>&1 || fail "the sticker: Ghostscript: $(cat "$WORK/gs")"
faults=$(check circle "$WORK/sticker(CutContour).tif" 150 5.4) || fail "the sticker's cut: $faults"
for plate in Cyan Magenta Yellow Black; do
  faults=$(check inside "$WORK/sticker($plate).tif" 150 5.4 3) || fail "the sticker's safe zone: $faults"
done

# The guide names the colours and the size from which make gives no warning.
pdftotext "$kit/ZEK-LOGO-GUIDE.PDF" "$WORK/guide.txt" || fail "pdftotext cannot read the guide"
for said in "#418200" "#820000" "#000000" "CMYK C" "ZEK Dark Green" "ZEK Dark Red" "Artifex CMYK SWOP Profile" \
  "FOGRA39"; do
  grep -qF "$said" "$WORK/guide.txt" || fail "the guide does not say $said"
done
"$bin" make --radius=0.5 --format=pdf -o "$WORK" >/dev/null 2>"$WORK/warnings"
smallest=$(sed -n 's/.*from radius \([0-9.]*\) cm$/\1/p' "$WORK/warnings" | sort -n | tail -n 1)
[ -n "$smallest" ] || fail "make gives no size warning at radius 0.5: $(cat "$WORK/warnings")"
tr '\n' ' ' <"$WORK/guide.txt" | grep -qF "from a radius of $smallest cm" ||
  fail "the guide does not give the smallest radius $smallest cm"
grep -qF "from a radius of $smallest cm" "$kit/README.TXT" || fail "README.TXT does not give the smallest radius"

# The guide keeps a printable margin of 1 cm on its page, in either language and with a
# member's items listed too. A Bokmål kit says its texts in Bokmål, its name as the
# letterheads' footer has it, and tags the letterheads' text nb-NO.
mkdir "$WORK/nb"
"$bin" kit --language=2 --name="Kari Nordmann" -o "$WORK/nb" >/dev/null 2>"$WORK/err" ||
  fail "the Bokmål kit failed: $(cat "$WORK/err")"
nb=$WORK/nb/ZEK-LOGO-KIT
for guide in "$kit/ZEK-LOGO-GUIDE.PDF" "$nb/ZEK-LOGO-GUIDE.PDF"; do
  pdftoppm -gray -r 100 -singlefile "$guide" "$WORK/guide" || fail "pdftoppm cannot read $guide"
  faults=$(check margin "$WORK/guide.pgm" 100 10) || fail "$guide: $faults"
done
pdftotext "$nb/ZEK-LOGO-GUIDE.PDF" "$WORK/guide-nb.txt" || fail "pdftotext cannot read the Bokmål guide"
for said in "KORVALDS FELLANDSUNIVERSITET" "Hvilken fil til hva" "Mørkegrønn"; do
  grep -qF "$said" "$WORK/guide-nb.txt" || fail "the Bokmål guide does not say $said"
done
for said in "KORVALDS FELLANDSUNIVERSITET" "HVILKEN FIL TIL HVA" "frisone"; do
  grep -qF "$said" "$nb/README.TXT" || fail "the Bokmål README.TXT does not say $said"
done
for package in "$nb"/office/*; do
  faults=$(check language "$package" nb-NO) || fail "$faults"
done
faults=$(check language "$kit/office/ZEK-LETTERHEAD-A4.DOCX" en-GB) || fail "$faults"
# The member's signature picture, shown 96 CSS pixels wide, says twice a screen's density.
faults=$(check density "$nb/member/ZEK-SIGNATURE-LOGO-192PX.PNG" 192) || fail "$faults"

# A folder of the kit's name holding a file of the user's is left as it is.
mkdir "$WORK/own" "$WORK/own/ZEK-LOGO-KIT"
echo mine >"$WORK/own/ZEK-LOGO-KIT/notes.txt"
if "$bin" kit -o "$WORK/own" >/dev/null 2>"$WORK/err"; then fail "kit replaced a folder with a file of the user's"; fi
grep -qF "notes.txt" "$WORK/err" || fail "kit's refusal does not name the file: $(cat "$WORK/err")"
[ "$(cat "$WORK/own/ZEK-LOGO-KIT/notes.txt")" = mine ] || fail "the user's file changed"
[ -z "$(ls -A "$WORK/own" | grep -v '^ZEK-LOGO-KIT$')" ] || fail "kit left files behind: $(ls -A "$WORK/own")"
# An earlier kit is replaced whole.
"$bin" kit -o "$WORK/folder" >/dev/null 2>"$WORK/err" || fail "kit could not replace its earlier folder: $(cat "$WORK/err")"
[ "$(ls -A "$WORK/folder")" = ZEK-LOGO-KIT ] || fail "the replaced kit left: $(ls -A "$WORK/folder")"

# The maskable icon's mark lies inside the launchers' safe zone, the circle of 80 % of its
# width, on an opaque ground (Pillow reads it).
for candidate in python3 /usr/bin/python3; do
  "$candidate" -c 'import PIL' 2>/dev/null || continue
  "$candidate" - "$kit/web/icon-maskable-512.png" >"$WORK/maskable" 2>&1 <<'PY' || fail "the maskable icon: $(cat "$WORK/maskable")"
import math, sys
from PIL import Image
icon = Image.open(sys.argv[1])
assert icon.size == (512, 512), icon.size
assert icon.mode == "RGB" or min(icon.getchannel("A").getdata()) == 255, "not opaque"
rgb = icon.convert("RGB")
ink = [(x, y) for y in range(512) for x in range(512) if rgb.getpixel((x, y)) != (255, 255, 255)]
assert ink, "no mark"
farthest = max(math.hypot(x + 0.5 - 256, y + 0.5 - 256) for x, y in ink)
assert farthest <= 0.4 * 512, "the mark reaches %.1f pixels from the centre" % farthest
PY
  # The social card's logo keeps clear of what link previews crop or round: its ink lies
  # in the card's middle square, an eighth of the height inside it.
  "$candidate" - "$kit/social/ZEK-LOGO-CARD-1200X630.PNG" >"$WORK/card" 2>&1 <<'PY' || fail "the social card: $(cat "$WORK/card")"
import sys
from PIL import Image
card = Image.open(sys.argv[1])
assert card.size == (1200, 630), card.size
left, top, right, bottom = card.convert("L").point(lambda v: 255 if v < 250 else 0).getbbox()
margin = 630 // 8
square = ((1200 - 630) // 2 + margin, margin, (1200 + 630) // 2 - margin, 630 - margin)
assert left >= square[0] and top >= square[1] and right <= square[2] and bottom <= square[3], \
    "the logo's ink spans %s, outside %s" % ((left, top, right, bottom), square)
PY
  break
done

# The tab's icons read on light and dark tabs alike: the ICO and the PNG icons by their
# pixels over both grounds (Pillow), favicon.svg as Chromium shows it in either colour
# scheme.
for candidate in python3 /usr/bin/python3; do
  "$candidate" -c 'import PIL' 2>/dev/null || continue
  faults=$("$candidate" "$E2E_LIB/icon_reading.py" "$kit/web/favicon.ico" "$kit/web/icon-192.png" \
    "$kit/web/icon-512.png") || fail "$faults"
  if command -v chromium >/dev/null 2>&1 && command -v chromedriver >/dev/null 2>&1; then
    status=0
    faults=$("$candidate" "$E2E_LIB/favicon_schemes.py" "$kit/web/favicon.svg") || status=$?
    [ "$status" = 0 ] || [ "$status" = 77 ] || fail "$faults"
  fi
  break
done

# The letterheads, as LibreOffice reads them.
if ! command -v soffice >/dev/null 2>&1; then
  skip "LibreOffice is not installed (libreoffice-writer-nogui): the letterheads are not read"
fi
for kind in ODT DOCX; do
  timeout 240 soffice "-env:UserInstallation=file://$WORK/office-profile" --headless --convert-to pdf \
    --outdir "$WORK/$kind" "$kit"/office/*."$kind" >"$WORK/soffice" 2>&1 ||
    fail "LibreOffice could not convert the $kind letterheads: $(cat "$WORK/soffice")"
  for paper in A4 LETTER; do
    pdf=$WORK/$kind/ZEK-LETTERHEAD-$paper.pdf
    [ -f "$pdf" ] || fail "LibreOffice made no PDF of the $paper $kind: $(cat "$WORK/soffice")"
    pdftotext "$pdf" - | grep -qF "KORVALD UNIVERSITY OF FELLAND SCIENCES" || fail "$paper $kind: no name in the footer"
    pdftoppm -gray -r 100 -singlefile "$pdf" "$WORK/page" || fail "$paper $kind: pdftoppm failed"
    faults=$(check ink "$WORK/page.pgm" 100 3 1.5 1.5) || fail "$paper $kind: $faults"
    if [ "$kind" = ODT ] && [ "$(pdfimages -list "$pdf" | tail -n +3 | wc -l)" -ne 0 ]; then
      fail "$paper ODT: the logo is a picture, not vector: $(pdfimages -list "$pdf")"
    fi
    # The DOCX's picture, which LibreOffice shows in place of the SVG, is sharp at its size
    # on paper: 300 pixels an inch or more as LibreOffice's PDF holds it.
    if [ "$kind" = DOCX ]; then
      pdfimages -list "$pdf" | awk 'NR > 2 && $3 == "image" && ($13 < 300 || $14 < 300) { bad = 1 } NR > 2 && $3 == "image" { seen = 1 }
        END { exit !(seen && !bad) }' || fail "$paper DOCX: the logo's picture is not sharp: $(pdfimages -list "$pdf")"
    fi
  done
done
python=
for candidate in python3 /usr/bin/python3; do
  if "$candidate" -c 'import docx' 2>/dev/null; then python=$candidate; break; fi
done
[ -n "$python" ] || skip "python3-docx is not installed: the DOCX is not read by python-docx"
"$python" - "$kit/office/ZEK-LETTERHEAD-LETTER.DOCX" >"$WORK/docx" 2>&1 <<'PY' || fail "python-docx: $(cat "$WORK/docx")"
import sys, docx
section = docx.Document(sys.argv[1]).sections[0]
assert round(section.page_width.cm, 2) == 21.59 and round(section.page_height.cm, 2) == 27.94, "not Letter"
assert [p.text for p in section.footer.paragraphs] == ["KORVALD UNIVERSITY OF FELLAND SCIENCES"], "footer"
kinds = sorted(r.target_part.content_type for r in section.header.part.rels.values())
assert kinds == ["image/png", "image/svg+xml"], kinds
PY
echo "kit: archive and folder, file table, overprint, sticker cut, guide, letterheads"

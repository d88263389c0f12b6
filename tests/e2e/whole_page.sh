# make --whole-page: the print file is the whole page of the paper, its trim box the page
# and its media box grown by --bleed, with the logo where the centre puts it (Ghostscript's
# drawn box, against the centre and radius asked for); without it the box is the logo's.
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"
bin=$(absolute "$1")
need qpdf gs python3
make_work_folder
cd "$WORK" || fail "cannot enter $WORK"

# boxes FILE: the page's TrimBox and MediaBox, rounded to points.
boxes() {
  qpdf --json --json-key=pages --json-key=qpdf "$1" | python3 -c '
import json, sys
view = json.load(sys.stdin)
page = view["qpdf"][1]["obj:" + view["pages"][0]["object"].split()[0] + " 0 R"]["value"]
print(" ".join(str(round(v)) for key in ("/TrimBox", "/MediaBox") for v in page[key]))'
}

for paper in a4 letter; do
  "$bin" make --format=pdfx --whole-page --paper=$paper --radius=3 --x=5 --y=6 --bleed=3 >/dev/null 2>err ||
    fail "$paper: make failed: $(cat err)"
  case $paper in
  a4) expected="0 0 595 842 -9 -9 604 851" height=842 ;;
  letter) expected="0 0 612 792 -9 -9 621 801" height=792 ;;
  esac
  [ "$(boxes ZEK-LOGO-CMYK.PDF)" = "$expected" ] || fail "$paper: the boxes are $(boxes ZEK-LOGO-CMYK.PDF), not $expected"
  # The drawn box, from the media box's corner: the circle of 3 cm at 5 cm from the left
  # and 6 cm from the top edge, within 2 points (the wording does not reach its sides).
  set -- $(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox ZEK-LOGO-CMYK.PDF 2>&1 | sed -n 's/^%%HiResBoundingBox: //p')
  awk -v top="$4" -v bottom="$2" -v h="$height" 'BEGIN {
      cm = 72 / 2.54; bleed = 3 / 25.4 * 72
      want_top = h - 3 * cm + bleed; want_bottom = h - 9 * cm + bleed
      exit !((top - want_top) ^ 2 < 4 && (bottom - want_bottom) ^ 2 < 4) }' ||
    fail "$paper: the logo is drawn from $2 to $4 points up the sheet"
done
"$bin" make --format=pdfx,eps >/dev/null 2>err || fail "make failed: $(cat err)"
trim=$(boxes ZEK-LOGO-CMYK.PDF | cut -d' ' -f1-4)
[ "$trim" != "0 0 595 822" ] || fail "without --whole-page the print file is the whole page"
echo "whole page: trim box the paper, bleed, logo where its centre is"

# The print shop's file, read back as a print shop's tools read it: qpdf checks its
# structure, and its JSON view shows PDF 1.3, the PDF/X keys, the output intent with the
# profile embedded, the trim box the square canvas around the logo, its diameter and 1 mm
# on each side (the media and bleed boxes grown by --bleed), no RGB and no font; Ghostscript separates its inks: outside the emblem (wording,
# dots, monogram) black ink alone in both schemes, the black/white file without any cyan,
# magenta or yellow, and with --spot two plates named after the spot colours that carry
# the emblem, with nothing of it on the process plates. The same run again gives the same
# bytes. A profile of the shop's own (--icc) is the one embedded.
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"
bin=$(absolute "$1")
need qpdf gs python3
profile=/usr/share/color/icc/ghostscript/default_cmyk.icc
[ -r "$profile" ] || skip "Ghostscript's CMYK profile is not installed (libgs-common)"
make_work_folder
SOURCE_DATE_EPOCH=1700000000
export SOURCE_DATE_EPOCH
date=D:20231114221320Z

# run NAME OPTIONS...: make's EPS and print file into the folder NAME.
run() {
  name=$1
  shift
  mkdir -p "$WORK/$name"
  (cd "$WORK/$name" && "$bin" make --format=eps,pdfx "$@" >out 2>err) || fail "$name: make failed: $(cat "$WORK/$name/err")"
  [ ! -s "$WORK/$name/err" ] || fail "$name: make said: $(cat "$WORK/$name/err")"
}

# check NAME BLEED PROFILE [RADIUS X Y]: the structure of the print file of NAME, a logo of
# that radius and centre (5, 10.5 and 14.5 cm unless given).
check() {
  file=$WORK/$1/ZEK-LOGO-CMYK.PDF
  qpdf --check "$file" >"$WORK/$1/check" 2>&1 || fail "$1: qpdf --check: $(cat "$WORK/$1/check")"
  set -- "$1" "$2" "$3" $(awk -v r="${4:-5}" -v x="${5:-10.5}" -v y="${6:-14.5}" 'BEGIN {
    k = 72 / 2.54; h = (r + 0.1) * k; cx = x * k; cy = (29 - y) * k
    printf "%.3f %.3f %.3f %.3f", cx - h, cy - h, cx + h, cy + h }')
  qpdf --json --json-stream-data=inline --decode-level=generalized "$file" >"$WORK/$1/json" ||
    fail "$1: qpdf --json failed"
  faults=$(python3 "$E2E_LIB/print_file_check.py" "$4" "$5" "$6" "$7" "$2" "$3" "$date" <"$WORK/$1/json") ||
    fail "$1: $faults"
}

# inks NAME process|none: black alone outside the emblem; the emblem in process inks, or
# none of cyan, magenta and yellow anywhere.
inks() {
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pamcmyk32 -r72 -o "$WORK/$1/inks.pam" "$WORK/$1/ZEK-LOGO-CMYK.PDF" \
    >"$WORK/$1/gs" 2>&1 || fail "$1: Ghostscript: $(cat "$WORK/$1/gs")"
  faults=$(python3 "$E2E_LIB/cmyk_plates.py" "$WORK/$1/inks.pam" "$2") || fail "$1: $faults"
  # Ghostscript's own count of the inks agrees for the black/white file.
  if [ "$2" = none ]; then
    set -- "$1" $(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=inkcov -o - "$WORK/$1/ZEK-LOGO-CMYK.PDF")
    [ "$2 $3 $4" = "0.00000 0.00000 0.00000" ] || fail "$1: inkcov gives C M Y $2 $3 $4"
    awk -v k="$5" 'BEGIN { exit !(k > 0.05) }' || fail "$1: inkcov gives K $5"
  fi
}

run colour --colours=colour
check colour 0 "$profile"
inks colour process
run bw --language=2 --colours=bw --radius=3 --x=6 --y=8
check bw 0 "$profile" 3 6 8
inks bw none

# Byte for byte again, in another folder.
run again --colours=colour
cmp -s "$WORK/colour/ZEK-LOGO-CMYK.PDF" "$WORK/again/ZEK-LOGO-CMYK.PDF" || fail "the same run made other bytes"

# Bleed, and a profile of the shop's own.
cp "$profile" "$WORK/shop.icc"
run bleed --bleed=3 --icc="$WORK/shop.icc"
check bleed 3 "$WORK/shop.icc"

# Spot colours: their own plates, and none of the emblem on the process plates.
run spot --spot
check spot 0 "$profile"
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=tiffsep -sCompression=none -r72 -o "$WORK/spot/plates.tif" \
  "$WORK/spot/ZEK-LOGO-CMYK.PDF" >"$WORK/spot/gs" 2>&1 || fail "spot: Ghostscript: $(cat "$WORK/spot/gs")"
for plate in "ZEK Dark Green" "ZEK Dark Red" Cyan Magenta Yellow Black; do
  [ -f "$WORK/spot/plates($plate).tif" ] || fail "spot: no plate $plate"
done
python3 "$E2E_LIB/plate_ink.py" "$WORK"/spot/plates*\).tif >"$WORK/spot/ink" || fail "spot: the plates cannot be read"
ink() { grep -F "plates($1).tif" "$WORK/spot/ink" | cut -d' ' -f1; }
for plate in "ZEK Dark Green" "ZEK Dark Red" Black; do
  [ "$(ink "$plate")" -gt 1000 ] || fail "spot: little ink on the plate $plate: $(cat "$WORK/spot/ink")"
done
for plate in Cyan Magenta Yellow; do
  [ "$(ink "$plate")" -eq 0 ] || fail "spot: ink on the plate $plate: $(cat "$WORK/spot/ink")"
done
echo "print file: PDF/X structure, black ink, spot plates, bleed, own profile"

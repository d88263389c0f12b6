# A member's own items and the kit's pictures for web pages and video meetings, read back:
# the e-mail signature keeps the member's lines in their order in one table, with the
# picture at half its pixels and no script or font from elsewhere, and its plain twin
# says the same; the business cards are print files of their size with 3 mm bleed, ink
# only 5 mm inside the cut, black overprinting, and a name of Latin letters drawn with
# them; lines the items cannot take (a name too long for the card among them) are
# refused with their reason and write nothing; a kit with the items and one without
# replace each other; head.html links the files beside it; the post, the profile picture
# and the backgrounds have the logo where they place it on their ground.
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"
bin=$(absolute "$1")
python=
for candidate in python3 /usr/bin/python3; do
  if "$candidate" -c 'import PIL' 2>/dev/null; then python=$candidate; break; fi
done
[ -n "$python" ] || skip "python3-pil is not installed"
need pdftoppm pdfinfo qpdf
make_work_folder
SOURCE_DATE_EPOCH=1700000000
export SOURCE_DATE_EPOCH
check() { "$python" "$E2E_LIB/member_check.py" "$@"; }
kit=$WORK/ZEK-LOGO-KIT

name="Åse Øvergård-Müller & Søn"
"$bin" kit -o "$WORK" --name="$name" --role="Førsteamanuensis, Institutt for æøå" \
  --contact="+47 22 85 50 50" --contact="ase@example.no" --contact="Rom 3 <B>" >"$WORK/out" 2>"$WORK/err" ||
  fail "kit with a member's lines failed: $(cat "$WORK/err")"
# The same lines make the same files, byte for byte, on every core.
mkdir "$WORK/again"
"$bin" kit -o "$WORK/again" --name="$name" --role="Førsteamanuensis, Institutt for æøå" \
  --contact="+47 22 85 50 50" --contact="ase@example.no" --contact="Rom 3 <B>" >/dev/null 2>"$WORK/err" ||
  fail "kit with a member's lines failed again: $(cat "$WORK/err")"
diff -r "$kit" "$WORK/again/ZEK-LOGO-KIT" >"$WORK/diff" || fail "a second kit differs: $(cat "$WORK/diff")"
faults=$(check signature "$kit" en-GB "$name" "Førsteamanuensis, Institutt for æøå" "+47 22 85 50 50" \
  "ase@example.no" "Rom 3 <B>") || fail "$faults"
for size in 85X55MM:85:55 3.5X2IN:88.9:50.8; do
  pdf=$kit/member/ZEK-CARD-${size%%:*}.PDF
  [ "$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')" = 2 ] || fail "$pdf has not two pages, the front and the back"
  for page in 1 2; do
    pdftoppm -r 150 -png -f $page -l $page -singlefile "$pdf" "$WORK/card" || fail "pdftoppm cannot read $pdf"
    dimensions=${size#*:}
    faults=$(check card "$pdf" $page "${dimensions%%:*}" "${dimensions#*:}" "$WORK/card.png" 150) || fail "page $page: $faults"
  done
done
faults=$("$python" "$E2E_LIB/kit_check.py" overprint "$kit/member/ZEK-CARD-85X55MM.PDF" "" 2) || fail "the card's back: $faults"
# Latin letters beyond ASCII are drawn as themselves, not left out or as their base letters.
for name in "ÆØÅæøåéüß:accented" "AOAaoaeuB:plain"; do
  mkdir "$WORK/${name#*:}"
  "$bin" kit -o "$WORK/${name#*:}" --name="${name%%:*}" >/dev/null 2>"$WORK/err" || fail "kit --name=${name%%:*}: $(cat "$WORK/err")"
  pdftoppm -r 300 -png -f 2 -l 2 -singlefile "$WORK/${name#*:}/ZEK-LOGO-KIT/member/ZEK-CARD-85X55MM.PDF" "$WORK/${name#*:}" ||
    fail "pdftoppm cannot read the card of ${name%%:*}"
done
faults=$(check line_ink "$WORK/accented.png" "$WORK/plain.png") || fail "$faults"

"$bin" kit -o "$WORK" --language=2 --name="Kari Nordmann" >/dev/null 2>"$WORK/err" ||
  fail "a Bokmål kit with a name alone failed: $(cat "$WORK/err")"
faults=$(check signature "$kit" nb-NO "Kari Nordmann") || fail "Bokmål: $faults"

# A kit without a member's lines replaces one with them, and has no member/.
"$bin" kit -o "$WORK" >/dev/null 2>"$WORK/err" || fail "a kit could not replace one with a member's items: $(cat "$WORK/err")"
[ ! -e "$kit/member" ] || fail "a kit without a member's lines has member/: $(ls "$kit/member")"

# Lines the items cannot take: the reason, status 2, and no kit written.
mkdir "$WORK/refused"
while IFS='|' read -r reason args; do
  # shellcheck disable=SC2086
  eval "set -- $args"
  if "$bin" kit -o "$WORK/refused" "$@" >/dev/null 2>"$WORK/err"; then fail "kit took $args"; fi
  grep -qF -e "$reason" "$WORK/err" || fail "kit $args: said $(cat "$WORK/err"), not $reason"
  [ -z "$(ls -A "$WORK/refused")" ] || fail "kit $args left $(ls -A "$WORK/refused")"
done <<'CASES'
the member's name is missing|--role=Rektor
does not draw (U+0141)|--name=Łukasz
5 contact lines are given; the card holds 4|--name=A --contact=1 --contact=2 --contact=3 --contact=4 --contact=5
--name needs a value|--name=
control character (U+0009)|"--name=$(printf 'A\tB')"
the name is 10.8 cm long in 10-point letters, and the 85X55MM card has 7.5 cm for it|"--name=Maximilian Alexander Wolfgang von Hohenzollern-Sigmaringen"
contact line 2 is|--name=A --contact=1 "--contact=Institutt for informatikk og anvendt matematikk, Universitetsgata 1, Oslo"
CASES

faults=$(check head "$kit") || fail "$faults"
faults=$(check placed "$kit/social/ZEK-LOGO-POST-1080X1080.PNG" 1080 1080 "#FFFFFF" 108 108 972 972) || fail "$faults"
faults=$(check within_circle "$kit/social/ZEK-MARK-PROFILE-400X400.PNG" 0.9) || fail "$faults"
for variant in LIGHT:#FFFFFF DARK:#418200; do
  faults=$(check placed "$kit/video/ZEK-BACKGROUND-${variant%%:*}-1920X1080.PNG" 1920 1080 "${variant#*:}" \
    1616 64 1856 304) || fail "$faults"
done
echo "kit_member: signature, refusals, head.html, post, profile picture, backgrounds"

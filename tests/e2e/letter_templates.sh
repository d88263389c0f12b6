# The kit's letter templates, read back: python-docx reads the DOTX's parts (its paper, the
# logo in the first page's header alone, the footer on every page, the letter's styles and
# places, the wording's language); the OTT is a text template with placeholders and a date
# field on a first page's master with the logo; LibreOffice makes a document of each
# template (a document, not a template, keeping the places) and exports it, lengthened
# to two pages, to PDF: the logo on the first page where the letterhead has it, none on
# the second, the footer on both, the date filled in.
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"
bin=$(absolute "$1")
need pdftotext pdftoppm
make_work_folder
SOURCE_DATE_EPOCH=1700000000
export SOURCE_DATE_EPOCH
python=
for candidate in python3 /usr/bin/python3; do
  if "$candidate" -c 'import docx' 2>/dev/null; then python=$candidate; break; fi
done
[ -n "$python" ] || skip "python3-docx is not installed"
check() { "$python" "$E2E_LIB/office_check.py" "$@"; }
english="KORVALD UNIVERSITY OF FELLAND SCIENCES"

"$bin" kit -o "$WORK" >/dev/null 2>"$WORK/err" || fail "kit failed: $(cat "$WORK/err")"
mkdir "$WORK/nb"
"$bin" kit --language=2 -o "$WORK/nb" >/dev/null 2>"$WORK/err" || fail "kit --language=2 failed: $(cat "$WORK/err")"
office=$WORK/ZEK-LOGO-KIT/office
for paper in A4 LETTER; do
  faults=$(check dotx "$office/ZEK-LETTER-TEMPLATE-$paper.DOTX" $paper en-GB "$english") || fail "$paper DOTX: $faults"
  faults=$(check ott "$office/ZEK-LETTER-TEMPLATE-$paper.OTT" en-GB) || fail "$paper OTT: $faults"
done
faults=$(check dotx "$WORK/nb/ZEK-LOGO-KIT/office/ZEK-LETTER-TEMPLATE-A4.DOTX" A4 nb-NO "KORVALDS FELLANDSUNIVERSITET") ||
  fail "Bokmål DOTX: $faults"
faults=$(check ott "$WORK/nb/ZEK-LOGO-KIT/office/ZEK-LETTER-TEMPLATE-A4.OTT" nb-NO) || fail "Bokmål OTT: $faults"

command -v soffice >/dev/null 2>&1 || skip "LibreOffice is not installed (libreoffice-writer-nogui): the templates are not opened"
office_run() {
  timeout 240 soffice "-env:UserInstallation=file://$WORK/office-profile" --headless "$@" >"$WORK/soffice" 2>&1 ||
    fail "LibreOffice: $* failed: $(cat "$WORK/soffice")"
}
mkdir "$WORK/made" "$WORK/pdf"
for paper in A4 LETTER; do
  for kind in OTT:odt DOTX:docx; do
    template=$office/ZEK-LETTER-TEMPLATE-$paper.${kind%%:*}
    made=$WORK/made/ZEK-LETTER-TEMPLATE-$paper.${kind#*:}
    office_run --convert-to "${kind#*:}" --outdir "$WORK/made" "$template"
    [ -f "$made" ] || fail "LibreOffice made no document of $template: $(cat "$WORK/soffice")"
    faults=$(check made "$made" "${kind#*:}") || fail "$paper ${kind%%:*}: $faults"
    check lengthen "$made" || fail "$made cannot be lengthened"
    office_run --convert-to pdf --outdir "$WORK/pdf" "$made"
    pdf=$WORK/pdf/ZEK-LETTER-TEMPLATE-$paper.pdf
    [ -f "$pdf" ] || fail "LibreOffice exported no PDF of $made: $(cat "$WORK/soffice")"
    pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
    [ "$pages" -ge 2 ] || fail "$paper ${kind%%:*}: the lengthened letter has $pages pages"
    for page in 1 2; do
      pdftotext -f $page -l $page "$pdf" - | grep -qF "$english" || fail "$paper ${kind%%:*}: no footer on page $page"
    done
    pdftotext -f 1 -l 1 "$pdf" - | grep -qE "[0-9]+ November 2023|[0-9]+ [A-Z][a-z]+ 20[0-9][0-9]" ||
      fail "$paper ${kind%%:*}: no date on the first page: $(pdftotext -f 1 -l 1 "$pdf" - | head -5)"
    # The logo's right part, beyond the text's margin: on the first page, not the second.
    width=21; [ $paper = LETTER ] && width=21.59
    left=$(echo "$width - 2.4" | bc) right=$(echo "$width - 1.3" | bc)
    pdftoppm -gray -r 100 -f 1 -l 2 "$pdf" "$WORK/page" || fail "pdftoppm failed"
    faults=$(check logo_box "$WORK/page-1.pgm" 100 1 "$left" 1.3 "$right" 4.7) || fail "$paper ${kind%%:*} page 1: $faults"
    faults=$(check logo_box "$WORK/page-2.pgm" 100 0 "$left" 1.3 "$right" 4.7) || fail "$paper ${kind%%:*} page 2: $faults"
    rm -f "$pdf" "$WORK"/page-*.pgm
  done
done
echo "letter_templates: DOTX parts, OTT parts, documents made and exported by LibreOffice"

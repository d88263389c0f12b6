# The kit's slide templates, read back: the PPTX's parts (presentation, master, layouts,
# slides, relationships, content types) agree, with the logo on the master and the title
# and section layouts, its PNG sharp on a 3840-pixel screen beside its SVG; the ODP has a
# master page a layout, each with the logo's SVG and its PNG fallback; both are tagged in
# the wording's language. LibreOffice Impress opens each, with a slide added from each
# layout that holds nothing of its own, and exports the six slides to PDF: the logo
# stands where its layout has it on every slide, the added ones too.
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"
bin=$(absolute "$1")
need pdftoppm pdfinfo
python=
for candidate in python3 /usr/bin/python3; do
  if "$candidate" -c 'import PIL' 2>/dev/null; then python=$candidate; break; fi
done
[ -n "$python" ] || skip "python3-pil is not installed"
make_work_folder
SOURCE_DATE_EPOCH=1700000000
export SOURCE_DATE_EPOCH
check() { "$python" "$E2E_LIB/slide_check.py" "$@"; }

"$bin" kit -o "$WORK" >/dev/null 2>"$WORK/err" || fail "kit failed: $(cat "$WORK/err")"
mkdir "$WORK/nb"
"$bin" kit --language=2 -o "$WORK/nb" >/dev/null 2>"$WORK/err" || fail "kit --language=2 failed: $(cat "$WORK/err")"
slides=$WORK/ZEK-LOGO-KIT/slides
for ground in LIGHT DARK; do
  faults=$(check pptx "$slides/ZEK-SLIDES-$ground.PPTX" en-GB) || fail "$ground PPTX: $faults"
  faults=$(check odp "$slides/ZEK-SLIDES-$ground.ODP" en-GB) || fail "$ground ODP: $faults"
done
faults=$(check pptx "$WORK/nb/ZEK-LOGO-KIT/slides/ZEK-SLIDES-DARK.PPTX" nb-NO) || fail "Bokmål PPTX: $faults"
faults=$(check odp "$WORK/nb/ZEK-LOGO-KIT/slides/ZEK-SLIDES-DARK.ODP" nb-NO) || fail "Bokmål ODP: $faults"

command -v soffice >/dev/null 2>&1 || skip "LibreOffice is not installed: the slides are not opened"
[ -e /usr/lib/libreoffice/program/libsdlo.so ] ||
  skip "LibreOffice Impress is not installed (libreoffice-impress): the slides are not opened"
mkdir "$WORK/added" "$WORK/pdf"
# Where each layout has the logo's circle (cm from the top-left corner, diameter): title,
# content, section; the added slides are made from them in the same order.
places="6.8:9.525:8 31.767:2.1:2.4 31.267:16.45:3.2"
for ground in LIGHT:#FFFFFF DARK:#418200; do
  for kind in ODP PPTX; do
    name=ZEK-SLIDES-${ground%%:*}
    cp "$slides/$name.$kind" "$WORK/added/$name.$kind"
    check add "$WORK/added/$name.$kind" || fail "cannot add slides to $name.$kind"
    timeout 240 soffice "-env:UserInstallation=file://$WORK/office-profile" --headless --convert-to pdf \
      --outdir "$WORK/pdf/$kind" "$WORK/added/$name.$kind" >"$WORK/soffice" 2>&1 ||
      fail "LibreOffice could not export $name.$kind: $(cat "$WORK/soffice")"
    pdf=$WORK/pdf/$kind/$name.pdf
    [ -f "$pdf" ] || fail "LibreOffice made no PDF of $name.$kind: $(cat "$WORK/soffice")"
    pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
    [ "$pages" = 6 ] || fail "$name.$kind: $pages slides, not the 3 examples and 3 added"
    pdftoppm -r 40 -png "$pdf" "$WORK/slide" || fail "pdftoppm cannot read $pdf"
    page=1
    for round in examples added; do
      for place in $places; do
        set -- $(echo "$place" | tr ':' ' ')
        faults=$(check logo "$WORK/slide-$page.png" "${ground#*:}" "$1" "$2" "$3") ||
          fail "$name.$kind, slide $page ($round): $faults"
        page=$((page + 1))
      done
    done
    rm -f "$WORK"/slide-*.png
  done
done
echo "slide_templates: PPTX and ODP parts, six slides of each exported by LibreOffice Impress"

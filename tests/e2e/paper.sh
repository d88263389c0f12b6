# make --paper=a4|letter: Ghostscript prints ZEK-LOGO.PS on a page of that paper's size,
# and the logo's top stands as far below the paper's top as on the original 21 x 29 cm
# page, within a dot (0.24 pt), in the middle and near the top;
# the files name the paper (%%DocumentMedia), the EPS sets no page size, and the files of
# the original page name no paper.
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"
bin=$(absolute "$1")
need gs awk od
make_work_folder

# top NAME PAGE_HEIGHT_PT: how far below the page's top the drawing of NAME's PS begins, in
# points, as Ghostscript's bounding-box device finds it.
top() {
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox "$WORK/$1/ZEK-LOGO.PS" 2>"$WORK/$1/box" >"$WORK/$1/gs" ||
    fail "$1: Ghostscript: $(cat "$WORK/$1/gs")"
  [ ! -s "$WORK/$1/gs" ] || fail "$1: Ghostscript: $(cat "$WORK/$1/gs")"
  set -- "$1" "$2" $(sed -n 's/^%%HiResBoundingBox: *//p' "$WORK/$1/box")
  awk -v h="$2" -v ury="$6" 'BEGIN { printf "%.3f", h - ury }'
}

# page_size NAME: the width and height in points of the page Ghostscript prints NAME's PS on.
page_size() {
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pnggray -r72 -o "$WORK/$1/page.png" "$WORK/$1/ZEK-LOGO.PS" \
    >/dev/null 2>&1 || fail "$1: Ghostscript cannot print the file"
  od -An -tu1 -j16 -N8 "$WORK/$1/page.png" | awk '{ print $3 * 256 + $4, $7 * 256 + $8 }'
}

for y in 14.5 4.5; do
  mkdir -p "$WORK/original-$y"
  (cd "$WORK/original-$y" && "$bin" make --radius=4 --x=8 --y=$y >/dev/null) || fail "make on the original page failed"
  ! grep -q DocumentMedia "$WORK/original-$y/ZEK-LOGO.PS" "$WORK/original-$y/ZEK-LOGO.EPS" ||
    fail "the original page's files name a paper"
  expected=$(top "original-$y" 822.047)
  for paper in a4:A4:595:842 letter:Letter:612:792; do
    IFS=: read -r word name width height <<EOF2
$paper
EOF2
    folder=$word-$y
    mkdir -p "$WORK/$folder"
    (cd "$WORK/$folder" && "$bin" make --paper=$word --radius=4 --x=8 --y=$y >/dev/null 2>"$WORK/$folder/err") ||
      fail "$folder: make failed: $(cat "$WORK/$folder/err")"
    [ "$(page_size "$folder")" = "$width $height" ] || fail "$folder: printed on a page of $(page_size "$folder")"
    got=$(top "$folder" "$height")
    awk -v a="$got" -v b="$expected" 'BEGIN { exit !(a - b <= 0.24 && b - a <= 0.24) }' ||
      fail "$folder: the logo's top is $got pt below the paper's top, not $expected"
    media="%%DocumentMedia: $name $width $height 0 () ()"
    for file in ZEK-LOGO.PS ZEK-LOGO.EPS; do
      tr -d '\r' <"$WORK/$folder/$file" | grep -qxF "$media" || fail "$folder: $file does not name the paper"
    done
    ! grep -q setpagedevice "$WORK/$folder/ZEK-LOGO.EPS" || fail "$folder: the EPS file sets the page size"
  done
done
echo "paper: A4 and Letter keep the logo's top where it was asked"

# The complete logo in Ghostscript at the smallest, small, middle and largest radius, in
# both languages: both files run without error, and what they draw lies inside the EPS
# bounding box. Ghostscript's stand-in for Helvetica-Bold has taller capitals (729
# thousandths of the size against 718), so the upper wording of a large logo may pass the
# rounded box by a fraction of a point; half a point is allowed for that.
bin=$1
case $bin in
/*) ;;
*) bin=$PWD/$bin ;;
esac
if ! gs --version >/dev/null 2>&1; then
  echo "skipped: Ghostscript (gs) is not installed"
  exit 77
fi
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

for language in 1 2; do
  for radius in 0.1 1 5 10; do
    folder=$work/$language-$radius
    mkdir -p "$folder"
    (cd "$folder" && exec "$bin" --headless=text --keys="1$language<Enter>2<Enter>$radius<Enter>10.5<Enter>14.5<Enter>Y" 2>/dev/null)
    [ $? -eq 3 ] || fail "language $language, radius $radius: the run did not end at the key wait"
    set -- $(tr -d '\r' <"$folder/ZEK-LOGO.EPS" | sed -n 's/^%%BoundingBox: *//p')
    [ $# -eq 4 ] || fail "language $language, radius $radius: no bounding box in the EPS file"
    llx=$1 lly=$2 urx=$3 ury=$4
    grep -q ')sh' "$folder/ZEK-LOGO.PS" || fail "language $language, radius $radius: no wording in the file"
    for name in ZEK-LOGO.PS ZEK-LOGO.EPS; do
      errors=$(cd "$folder" && gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox "$name" 2>"$work/box")
      [ -z "$errors" ] || fail "language $language, radius $radius, $name: $errors"
      set -- $(sed -n 's/^%%HiResBoundingBox: *//p' "$work/box")
      [ $# -eq 4 ] || fail "language $language, radius $radius, $name: Ghostscript found nothing drawn"
      awk -v a="$1 $2 $3 $4" -v b="$llx $lly $urx $ury" 'BEGIN {
        split(a, d); split(b, e)
        exit !(d[1] >= e[1] - 0.5 && d[2] >= e[2] - 0.5 && d[3] <= e[3] + 0.5 && d[4] <= e[4] + 0.5)
      }' || fail "language $language, radius $radius, $name: drawn box $* outside the EPS box $llx $lly $urx $ury"
    done
  done
done
echo "ok"

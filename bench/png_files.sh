#!/bin/sh
# The PNG's cost, side by side for this program and, when given, an earlier build: all
# five files against the two (PS and EPS) at 300 dpi, the medians of alternating runs; the
# largest PNG (radius 10 at 2400 dpi), its wall time and peak memory (the maximum
# resident set that /usr/bin/time reports) and its size; and the peak memory over a range
# of radii and resolutions. Not a test: it prints its figures and judges none. The aims:
# five files at most 1.5 x the two, the largest PNG in a third of the earlier time on
# four cores or more, and under 40 MiB at every size.
#
#   bench/png_files.sh [PROGRAM [RUNS [EARLIER-PROGRAM]]]   (default build/zek-logo, 20 runs)
runs_default=20
. "$(dirname "$0")/lib/common.sh"
SOURCE_DATE_EPOCH=0
export SOURCE_DATE_EPOCH
earlier=${3-}
case $earlier in
"" | /*) ;;
*) earlier=$OLDPWD/$earlier ;;
esac
[ -x /usr/bin/time ] || { echo "no /usr/bin/time (Debian package time)" >&2; exit 1; }
programs=$bin
[ -n "$earlier" ] && programs="$bin $earlier"

# peak PROGRAM OPTIONS...: "seconds kilobytes" of one run of make.
peak() {
  program=$1
  shift
  /usr/bin/time -f '%e %M' -o "$work/time.txt" "$program" make "$@" >/dev/null
  cat "$work/time.txt"
}

# once_ms COMMAND: the milliseconds of one run of the command (split on blanks).
once_ms() {
  start=$(date +%s%N)
  $1 >/dev/null 2>&1 || { echo "failed: $1" >&2; exit 1; }
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.3f\n", ns / 1e6 }'
}
median() {
  sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "$(nproc) cores; $runs runs of each"
for program in $programs; do
  echo "$program:"
  options="--language=1 --colours=colour --radius=5"
  $program make $options >/dev/null && $program make $options --format=ps,eps,pdf,svg,png >/dev/null
  # The two runs alternate, so that a machine busy for a while slows both alike, and
  # the medians leave out the odd slow run.
  : >"$work/two.txt"
  : >"$work/five.txt"
  i=0
  while [ "$i" -lt "$runs" ]; do
    once_ms "$program make $options" >>"$work/two.txt"
    once_ms "$program make $options --format=ps,eps,pdf,svg,png --dpi=300" >>"$work/five.txt"
    i=$((i + 1))
  done
  two=$(median "$work/two.txt")
  five=$(median "$work/five.txt")
  awk -v a="$five" -v b="$two" 'BEGIN { printf "  five files %8.2f ms, two %8.2f ms (medians): %.2f x (aim: at most 1.5)\n", a, b, a / b }'
  set -- $(peak "$program" --format=png --radius=10 --dpi=2400)
  printf '  --format=png --radius=10 --dpi=2400: %6.2f s, peak %6.1f MiB, %d bytes\n' "$1" \
    "$(awk -v k="$2" 'BEGIN { print k / 1024 }')" "$(wc -c <ZEK-LOGO.PNG)"
  line="  peak MiB by dpi (rows) and radius (columns):"
  for radius in 0.1 1 5 10; do line="$line $(printf '%7s' "r $radius")"; done
  echo "$line"
  for dpi in 300 1200 2400; do
    line=$(printf '  %44s' "$dpi dpi")
    for radius in 0.1 1 5 10; do
      set -- $(peak "$program" --format=png --radius=$radius --dpi=$dpi)
      line="$line $(awk -v k="$2" 'BEGIN { printf "%7.1f", k / 1024 }')"
    done
    echo "$line"
  done
done

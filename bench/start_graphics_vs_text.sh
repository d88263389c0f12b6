#!/bin/sh
# How long the program takes to reach its menu on the graphics screen against the text
# screen: the mean wall time of `--headless=graphics --keys=x` and `--headless=text
# --keys=x` (the key script runs out at the menu) over repeated runs, and their ratio.
# The graphics start should cost at most about twice the text start. Not a test: it
# prints its figures and judges none.
#
#   bench/start_graphics_vs_text.sh [PROGRAM [RUNS]]     (default build/zek-logo, 50 runs)
set -eu

bin=${1:-build/zek-logo}
runs=${2:-50}
case $bin in
/*) ;;
*) bin=$PWD/$bin ;;
esac
[ -x "$bin" ] || { echo "no program at $bin (build it first)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Mean microseconds of one run, the runs timed as a whole. Status 3 (the script ran out)
# is the expected end.
mean_us() {
  start=$(date +%s%N)
  i=0
  while [ "$i" -lt "$runs" ]; do
    "$bin" --headless="$1" --keys=x >/dev/null 2>&1 || [ $? -eq 3 ]
    i=$((i + 1))
  done
  end=$(date +%s%N)
  echo $(((end - start) / runs / 1000))
}

graphics=$(mean_us graphics)
text=$(mean_us text)
echo "graphics start: $graphics us   text start: $text us   (mean of $runs runs)"
awk -v g="$graphics" -v t="$text" 'BEGIN { printf "graphics / text: %.2f\n", g / t }'

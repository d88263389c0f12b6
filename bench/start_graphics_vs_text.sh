#!/bin/sh
# How long the program takes to reach its menu on the graphics screen against the text
# screen: the mean wall time of `--headless=graphics --keys=x` and `--headless=text
# --keys=x` (the key script runs out at the menu) over repeated runs, and their ratio.
# The graphics start should cost at most about twice the text start. Not a test: it
# prints its figures and judges none.
#
#   bench/start_graphics_vs_text.sh [PROGRAM [RUNS]]     (default build/zek-logo, 50 runs)
runs_default=50
. "$(dirname "$0")/lib/common.sh"

graphics=$(mean_ms "$bin --headless=graphics --keys=x" 3)
text=$(mean_ms "$bin --headless=text --keys=x" 3)
echo "graphics start: $graphics ms   text start: $text ms   (mean of $runs runs; status 3, the script run out at the menu, is the expected end)"
awk -v g="$graphics" -v t="$text" 'BEGIN { printf "graphics / text: %.2f\n", g / t }'

#!/bin/sh
# How much of one processor core the program uses while it waits at the menu in a window
# on a virtual X display; then, on the same display, the window benchmarks of zek-bench
# (next to the program): the twinkle's steps a second and their cost, which should be at
# least 1000 and under 2 %, and the exit animation's length quiet and with every core
# busy, which should be within 2 % and 4 % of the 2060 ms of its pauses. Not a test: it
# prints the figures.
#   sh bench/idle_cpu.sh [path/to/zek-logo] [seconds]
E2E_LIB=$(cd "$(dirname "$0")/../tests/e2e/lib" && pwd)
. "$E2E_LIB/common.sh"

BIN=${1:-build/zek-logo}
SECONDS_MEASURED=${2:-10}
[ -x "$BIN" ] || fail "no program at $BIN (give its path)"
need xdotool
make_work_folder
start_xvfb 1024x768x24

start_in_window "$BIN"
sleep 2  # past the start-up and the speed measurement

cpu_ticks() {
    # utime and stime, fields 14 and 15; the name in field 2 has no blanks here.
    awk '{ print $14 + $15 }' "/proc/$PID/stat"
}
ticks_per_second=$(getconf CLK_TCK)
before=$(cpu_ticks)
start=$(date +%s%N)
sleep "$SECONDS_MEASURED"
after=$(cpu_ticks)
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
is_running "$PID" || fail "the program ended during the measurement: $(cat "$WORK/out.txt")"
awk -v ticks=$((after - before)) -v hz="$ticks_per_second" -v ms="$elapsed_ms" 'BEGIN {
    printf "idle at the menu: %.2f %% of one core (%d ticks of 1/%d s in %.1f s; it should be under 2 %%)\n",
        100 * ticks / hz / (ms / 1000), ticks, hz, ms / 1000 }'
kill "$PID" 2>/dev/null
wait "$PID" 2>/dev/null

BENCH=$(dirname "$BIN")/zek-bench
if [ -x "$BENCH" ]; then
    SDL_AUDIODRIVER=dummy "$BENCH" --benchmark_filter='^BM_Window'
else
    echo "no zek-bench next to $BIN (Google Benchmark missing at build time?): no twinkle or pause figures"
fi

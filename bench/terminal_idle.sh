#!/bin/sh
# How much the program costs while it waits at the menu of the text screen, in a
# terminal of tmux: the share of one processor core it uses and how often its threads
# wake up (their voluntary context switches a second), over a number of seconds. Given a
# second program (an earlier build), measures it in the same run, one after the other.
# Not a test: it prints the figures. The aim: under 5 wake-ups a second and 0.0 % of a
# core.
#   sh bench/terminal_idle.sh [path/to/zek-logo] [seconds] [path/to/other/zek-logo]
E2E_LIB=$(cd "$(dirname "$0")/../tests/e2e/lib" && pwd)
. "$E2E_LIB/common.sh"

BIN=${1:-build/zek-logo}
SECONDS_MEASURED=${2:-20}
OTHER=${3-}
[ -x "$BIN" ] || fail "no program at $BIN (give its path)"
need tmux
make_work_folder
SOCKET="zek-bench-$$"
at_exit "timeout 10 tmux -L '$SOCKET' kill-server 2>/dev/null"
tm() {
    timeout 10 tmux -L "$SOCKET" -f /dev/null "$@"
}
tm start-server \; set-option -g exit-empty off || fail "tmux cannot start its server"

# The voluntary context switches of all the process's threads: each is a wake-up after
# a wait.
wakeups() {
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'
}
cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

menu_shown() {
    tm capture-pane -p -t "$1" 2>/dev/null | grep -qF 'EXIT PROGRAM'
}

# measure NAME PROGRAM: starts the program at its menu on the text screen and measures it.
measure() {
    name=$1
    tm new-session -d -s "$name" -x 80 -y 25 \
        env LANG=C.UTF-8 SDL_AUDIODRIVER=dummy sh -c 'echo $$ >"$0"; exec "$@"' "$WORK/$name.pid" "$2" --text ||
        fail "tmux cannot start a session"
    wait_for 10 menu_shown "$name" || fail "$2 shows no menu"
    pid=$(cat "$WORK/$name.pid")
    sleep 1
    ticks_per_second=$(getconf CLK_TCK)
    ticks_before=$(cpu_ticks "$pid")
    wakeups_before=$(wakeups "$pid")
    start=$(date +%s%N)
    sleep "$SECONDS_MEASURED"
    ticks_after=$(cpu_ticks "$pid")
    wakeups_after=$(wakeups "$pid")
    elapsed_ms=$((($(date +%s%N) - start) / 1000000))
    awk -v name="$2" -v ticks=$((ticks_after - ticks_before)) -v hz="$ticks_per_second" -v ms="$elapsed_ms" \
        -v wakeups=$((wakeups_after - wakeups_before)) 'BEGIN {
        printf "%s at the text menu: %.1f wake-ups a second, %.2f %% of one core (%d ticks of 1/%d s in %.1f s)\n",
            name, wakeups / (ms / 1000), 100 * ticks / hz / (ms / 1000), ticks, hz, ms / 1000 }'
    tm kill-session -t "$name"
}

measure this "$BIN"
[ -n "$OTHER" ] && measure other "$OTHER"
exit 0

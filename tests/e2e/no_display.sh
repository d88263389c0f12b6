# With neither a display nor a terminal the program says why it cannot start and ends
# at once with status 1; so it does when the named display does not answer, and with
# --text away from a terminal.
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"

BIN=$(absolute "${1:?usage: no_display.sh path/to/zek-logo}")
need timeout
make_work_folder

# A display number that no X server on this machine uses.
number=4000
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done

# check NAME EXPECTED-TEXT ENV-ARGUMENTS... -- PROGRAM-ARGUMENTS...
check() {
    name=$1
    expected=$2
    shift 2
    set -- env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@"
    start=$(date +%s%N)
    (cd "$WORK" && timeout 10 "$@" <"/dev/null" >"$WORK/$name.out" 2>"$WORK/$name.err")
    status=$?
    elapsed=$((($(date +%s%N) - start) / 1000000))
    [ "$status" -ne 124 ] || fail "$name: the program was still running after 10 s"
    [ "$status" -eq 1 ] || fail "$name: status $status, not 1; it said: $(cat "$WORK/$name.err")"
    grep -qF "$expected" "$WORK/$name.err" || fail "$name: the message lacks \"$expected\": $(cat "$WORK/$name.err")"
    [ "$elapsed" -lt 3000 ] || fail "$name: it took $elapsed ms to give up"
    echo "ok: $name ($elapsed ms): $(head -n 1 "$WORK/$name.err")"
}

check unset "standard input/output are not a terminal" "$BIN"
grep -qF "no display" "$WORK/unset.err" || fail "unset: the message does not say that there is no display"
check unreachable "standard input/output are not a terminal" DISPLAY=":$number" "$BIN"
check text-only "not a terminal" DISPLAY=":$number" "$BIN" --text
echo "PASS: no display and no terminal: a reason and status 1"

# SIGTERM to the program in a window on a virtual X display while it flushes
# ZEK-LOGO.EPS (held there by strace): it ends by the signal, with the earlier pair of
# files back as it was and no other file left.
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"

BIN=$(absolute "${1:?usage: window_interrupted.sh path/to/zek-logo}")
need xdotool xwininfo od awk strace cmp
strace -o /dev/null -e trace=none true 2>/dev/null || skip "strace cannot trace programs here"
make_work_folder
start_xvfb 1400x1050x24
mkdir "$WORK/files" && cd "$WORK/files" || fail "cannot make the files' folder"

"$BIN" make --radius=3 >/dev/null || fail "the earlier pair was not made"
cp ZEK-LOGO.PS "$WORK/earlier.ps" && cp ZEK-LOGO.EPS "$WORK/earlier.eps" || fail "cannot copy the pair"

cat >"$WORK/traced" <<SH
exec strace -f -qq -o "$WORK/strace.log" -e trace=fsync -e inject=fsync:delay_enter=3000000:when=2 "$BIN"
SH
chmod +x "$WORK/traced"

# The menu's "EXIT PROGRAM" (row 14) in white.
menu_shown() {
    window_geometry "$WINDOW" || return 1
    scale=$((WIN_W / 640))
    [ "$(fb_count $((WIN_X + (WIN_W - 640 * scale) / 2 + 14 * 8 * scale)) \
        $((WIN_Y + (WIN_H - 480 * scale) / 2 + 13 * 16 * scale)) $((8 * scale)) $((16 * scale)) ffffff)" -gt 0 ]
}
second_fsync() {
    [ "$(grep -c ' fsync(' "$WORK/strace.log" 2>/dev/null)" -ge 2 ]
}

start_in_window "$WORK/traced"
wait_for 15 menu_shown || fail "the window does not show the menu"
timeout 10 xdotool key --window "$WINDOW" 1
sleep 0.5
for answer in 1 2 5 10.5 10; do
    timeout 10 xdotool type --window "$WINDOW" "$answer"
    timeout 10 xdotool key --window "$WINDOW" Return
    sleep 0.2
done
sleep 0.5
timeout 10 xdotool key --window "$WINDOW" y
wait_for 30 second_fsync || fail "the files were not written: $(cat "$WORK/out.txt")"
kill -s TERM "$(awk '{ print $1; exit }' "$WORK/strace.log")"
wait_for 15 has_ended "$PID" || fail "the program did not end on SIGTERM"
wait "$PID"
status=$?
[ "$status" -eq 143 ] || fail "status $status, not 143: $(cat "$WORK/out.txt")"
cmp -s ZEK-LOGO.PS "$WORK/earlier.ps" || fail "ZEK-LOGO.PS is not the earlier one"
cmp -s ZEK-LOGO.EPS "$WORK/earlier.eps" || fail "ZEK-LOGO.EPS is not the earlier one"
left=$(LC_ALL=C ls -A | tr '\n' ' ')
[ "$left" = "ZEK-LOGO.EPS ZEK-LOGO.PS " ] || fail "the folder holds $left"
echo "PASS: a signal while the window's run writes its files puts the earlier pair back"

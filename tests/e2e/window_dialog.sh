# The option dialog in a window on a virtual X display: a blinking underline stands
# behind the question that waits, Esc at a question and at the last choice brings the
# title and the menu back with no file made, and "4" then ends the program.
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"

BIN=$(absolute "${1:?usage: window_dialog.sh path/to/zek-logo}")
need xdotool xwininfo od awk
make_work_folder
start_xvfb 1400x1050x24
cd "$WORK" || fail "cannot enter $WORK"

# cell_pixels ROW COLUMN FIRST-LINE LINES COLOUR: how many pixels of the colour the text
# cell's lines FIRST-LINE (0 to 15) onwards hold, at the window's whole-number scale.
cell_pixels() {
    window_geometry "$WINDOW" || return 1
    scale=$((WIN_W / 640))
    left=$(((WIN_W - 640 * scale) / 2))
    top=$(((WIN_H - 480 * scale) / 2))
    fb_count $((WIN_X + left + ($2 - 1) * 8 * scale)) $((WIN_Y + top + (($1 - 1) * 16 + $3) * scale)) \
        $((8 * scale)) $(($4 * scale)) "$5"
}

# The dialog's "TITLE:" (row 17) in white, and the menu's "EXIT PROGRAM" (row 14).
title_shown() {
    [ "$(cell_pixels 17 1 0 16 ffffff)" -gt 0 ]
}
title_gone() {
    ! title_shown
}
menu_shown() {
    [ "$(cell_pixels 14 15 0 16 ffffff)" -gt 0 ]
}
# The underline in the bottom two lines of the cell behind "? " (row 19, column 40), in
# light grey.
underline_on() {
    [ "$(cell_pixels 19 40 14 2 aaaaaa)" -gt 0 ]
}
underline_off() {
    [ "$(cell_pixels 19 40 14 2 aaaaaa)" -eq 0 ]
}
press() {
    timeout 10 xdotool key --window "$WINDOW" "$@"
}

start_in_window "$BIN"
wait_for 10 menu_shown || fail "the window does not show the menu"
underline_off || fail "an underline shows before any question"

press 1
wait_for 10 title_shown || fail "\"1\" did not start the dialog"
wait_for 5 underline_on || fail "no cursor behind the language question"
wait_for 5 underline_off || fail "the cursor does not blink"
wait_for 5 underline_on || fail "the cursor does not blink back"

press Escape
wait_for 10 title_gone || fail "Esc at the language question did not leave the dialog"
wait_for 10 menu_shown || fail "the menu did not come back after Esc"
underline_off || fail "the cursor still shows after the dialog"

press 1
wait_for 10 title_shown || fail "\"1\" did not start the dialog again"
for answer in 1 2 5 10.5 10; do
    timeout 10 xdotool type --window "$WINDOW" "$answer"
    press Return
    sleep 0.2
done
# The last choice, "PRESS ENTER ... Y", stands alone on a cleared screen.
wait_for 10 title_gone || fail "the questions did not lead to the last choice"
press Escape
wait_for 10 menu_shown || fail "Esc at the last choice did not bring the menu back"
[ -z "$(ls -A "$WORK" | grep -v -e '^fb$' -e '^display$' -e '^xvfb.log$' -e '^out.txt$')" ] ||
    fail "files were made: $(ls -A "$WORK")"

press 4
wait_for 10 has_ended "$PID" || fail "the program did not end on \"4\""
wait "$PID"
status=$?
[ "$status" -eq 0 ] || fail "\"4\" ended the program with status $status: $(cat "$WORK/out.txt")"
echo "PASS: the dialog in the window: a blinking cursor, Esc back to the menu with no file, \"4\" ends it"

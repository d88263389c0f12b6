# A click in the window on one of the menu's four lines is that line's key, and a click
# elsewhere, or on those lines while the dialog asks its questions, is no key: the
# first line starts the dialog, the last ends the program with status 0.
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"

BIN=$(absolute "${1:?usage: window_click.sh path/to/zek-logo}")
need xdotool xwininfo od awk
make_work_folder
start_xvfb 1400x1050x24
cd "$WORK" || fail "cannot enter $WORK"

# The window's whole-number scale and where the picture's top-left corner stands in it.
picture_place() {
    window_geometry "$WINDOW" || fail "the window's place cannot be read"
    scale=$((WIN_W / 640))
    left=$(((WIN_W - 640 * scale) / 2))
    top=$(((WIN_H - 480 * scale) / 2))
}

cell_pixels() {
    picture_place
    fb_count $((WIN_X + left + ($2 - 1) * 8 * scale)) $((WIN_Y + top + ($1 - 1) * 16 * scale)) \
        $((8 * scale)) $((16 * scale)) "$3"
}

# click ROW COLUMN: the left button in the middle of that text cell.
click() {
    picture_place
    timeout 10 xdotool mousemove --window "$WINDOW" $((left + (($2 - 1) * 8 + 4) * scale)) \
        $((top + (($1 - 1) * 16 + 8) * scale)) click 1 || fail "xdotool could not click"
}

# The dialog's "TITLE:" (row 17) in white; the menu's "EXIT PROGRAM" (row 14); the
# colour question's "Enter" (row 20) in light grey.
title_shown() {
    [ "$(cell_pixels 17 1 ffffff)" -gt 0 ]
}
title_gone() {
    ! title_shown
}
menu_shown() {
    [ "$(cell_pixels 14 15 ffffff)" -gt 0 ]
}
colour_question_shown() {
    [ "$(cell_pixels 20 1 aaaaaa)" -gt 0 ]
}

start_in_window "$BIN"
wait_for 10 menu_shown || fail "the window does not show the menu"

# Beside the lines (the credit banner, the gap between two lines): no key.
click 6 40
click 9 40
sleep 0.5
title_gone || fail "a click beside the menu's lines started the dialog"

click 8 40
wait_for 10 title_shown || fail "a click on the first line did not start the dialog"
# The first line still shows under the question, but a click there types nothing: Enter
# then gives the empty answer, which the language question refuses.
click 8 40
sleep 0.5
timeout 10 xdotool key --window "$WINDOW" Return
sleep 0.5
colour_question_shown && fail "a click on the menu's line typed an answer in the dialog"
timeout 10 xdotool key --window "$WINDOW" Escape
wait_for 10 title_gone || fail "Esc at the language question did not leave the dialog"
wait_for 10 menu_shown || fail "the menu did not come back after Esc"

click 14 20
wait_for 10 has_ended "$PID" || fail "the program did not end on a click on the last line"
wait "$PID"
status=$?
[ "$status" -eq 0 ] || fail "the click on the last line ended the program with status $status: $(cat "$WORK/out.txt")"
echo "PASS: a click on a menu line is its key, and nowhere else"

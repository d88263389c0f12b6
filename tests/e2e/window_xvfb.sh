# The window on a virtual X display: it opens at a whole-number scale, shows the menu,
# keeps it through a resize with black borders, opens and pages the help with keys sent
# to it, ignores other keys, and "4" ends the program (after its animation) with status 0.
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"

BIN=${1:?usage: window_xvfb.sh path/to/zek-logo}
need xdotool xwininfo od awk
make_work_folder
start_xvfb 1400x1050x24

# Where the words "EXIT PROGRAM" (text row 14, columns 15 to 26) stand in the window at
# its present size; sets BAND_X, BAND_Y, BAND_W, BAND_H, SCALE, LEFT, TOP.
exit_item_band() {
    window_geometry "$WINDOW" || return 1
    SCALE=$((WIN_W / 640))
    [ $((WIN_H / 480)) -lt "$SCALE" ] && SCALE=$((WIN_H / 480))
    [ "$SCALE" -lt 1 ] && SCALE=1
    LEFT=$(((WIN_W - 640 * SCALE) / 2))
    TOP=$(((WIN_H - 480 * SCALE) / 2))
    BAND_X=$((WIN_X + LEFT + 112 * SCALE))
    BAND_Y=$((WIN_Y + TOP + 208 * SCALE))
    BAND_W=$((96 * SCALE))
    BAND_H=$((16 * SCALE))
}

exit_item_white() {
    exit_item_band || return 1
    fb_count "$BAND_X" "$BAND_Y" "$BAND_W" "$BAND_H" ffffff
}

# The menu, once it is drawn whole.
menu_drawn() {
    settled exit_item_white && [ "$SETTLED" -gt 0 ]
}

start_in_window "$BIN"
wait_for 10 menu_drawn || fail "the window does not show the menu"
exit_item_band
[ "$SCALE" -eq 2 ] || fail "the window opened at scale $SCALE (${WIN_W}x$WIN_H), not 2, on a 1400x1050 screen"
at_scale_2=$SETTLED

# Smaller than twice the screen: scale 1, centred between black borders. Until the
# program draws again, the window holds a corner of the picture at scale 2.
resize_window 700 520
redrawn_at_scale_1() {
    exit_item_band || return 1
    at_scale_1=$(exit_item_white)
    border=$(fb_count "$WIN_X" "$WIN_Y" 30 520 000000)
    [ "$SCALE" -eq 1 ] && [ "$LEFT" -eq 30 ] && [ "$TOP" -eq 20 ] && [ "$at_scale_2" -eq $((4 * at_scale_1)) ] &&
        [ "$border" -eq $((30 * 520)) ]
}
wait_for 10 redrawn_at_scale_1 ||
    fail "at 700x520: scale $SCALE, borders $LEFT and $TOP; the menu text has $at_scale_2 white pixels at scale 2 and" \
        "$at_scale_1 at scale 1; $border of $((30 * 520)) pixels of the left border are black"

# F1 opens the help over the menu (text rows 3 to 13, columns 10 to 64), Page Down moves
# its text, and F1 closes it, leaving the screen as it was.
help_area() {
    fb_checksum $((WIN_X + LEFT + 72)) $((WIN_Y + TOP + 32)) 448 176
}
area_is() {
    [ "$(help_area)" = "$1" ]
}
area_is_not() {
    [ "$(help_area)" != "$1" ]
}
menu=$(help_area)
for key in F1 Next F1; do
    before=$(help_area)
    timeout 10 xdotool key --window "$WINDOW" "$key"
    wait_for 10 area_is_not "$before" || fail "$key did not change the help area"
    # The help drops keys that come while it draws, so the next waits until it is done.
    wait_for 10 settled help_area || fail "the help area does not keep still after $key"
done
wait_for 10 area_is "$menu" || fail "the help did not leave the menu as it was"

# Keys that the menu does nothing with leave it running and unchanged.
timeout 10 xdotool key --window "$WINDOW" Up Down Left Right Prior Next Home End a z Return Escape BackSpace F2
sleep 1
is_running "$PID" || fail "the program ended on keys that the menu ignores: $(cat "$WORK/out.txt")"
[ "$(exit_item_white)" -eq "$at_scale_1" ] || fail "the menu changed on keys that it ignores"

timeout 10 xdotool key --window "$WINDOW" 4
wait_for 10 has_ended "$PID" || fail "the program did not end on \"4\""
wait "$PID"
status=$?
[ "$status" -eq 0 ] || fail "\"4\" ended the program with status $status: $(cat "$WORK/out.txt")"
echo "PASS: window opened at scale 2, resized to scale 1 with black borders, keys taken, \"4\" ended it with 0"

# The picture fills the window at any size in its 4:3 shape, whole and centred on black
# borders: at a whole-number scale where that fits the window well, at a fractional one
# otherwise, and shrunk in a window smaller than 640 x 480.
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"

BIN=${1:?usage: window_fit.sh path/to/zek-logo}
need xdotool xwininfo python3
make_work_folder
start_xvfb 1400x1050x24

# The box around every pixel of the window that is not black, as "left top right bottom"
# in window pixels, or "none".
cat >"$WORK/drawn_box.py" <<'PY'
import sys

path, line_bytes, first, x0, y0, w, h = sys.argv[1], *map(int, sys.argv[2:])
box = None
with open(path, "rb") as f:
    for y in range(h):
        f.seek(first + (y0 + y) * line_bytes + x0 * 4)
        row = f.read(w * 4)
        lit = [x for x in range(w) if row[4 * x:4 * x + 3] != b"\0\0\0"]
        if lit:
            l, r = lit[0], lit[-1]
            box = [l, y, r, y] if box is None else [min(box[0], l), box[1], max(box[2], r), y]
print(" ".join(map(str, box)) if box else "none")
PY

drawn_box() {
    window_geometry "$WINDOW" || return 1
    python3 "$WORK/drawn_box.py" "$FB_FILE" "$FB_BYTES_PER_LINE" "$FB_PIXELS" "$WIN_X" "$WIN_Y" "$WIN_W" "$WIN_H"
}

# box_near EXPECTED: the drawn box is within a pixel of EXPECTED, each side.
box_near() {
    BOX=$(drawn_box)
    [ "$BOX" != none ] || return 1
    echo "$BOX $1" | awk '{ for (i = 1; i <= 4; i++) { d = $i - $(i + 4); if (d < -1 || d > 1) exit 1 } }'
}

# The drawing at 640 x 480, once it keeps still and leaves a border on every side.
reference_taken() {
    REFERENCE=$(drawn_box)
    [ "$REFERENCE" != none ] || return 1
    set -- $REFERENCE
    [ "$1" -gt 0 ] && [ "$2" -gt 0 ] && [ "$3" -lt 639 ] && [ "$4" -lt 479 ] || return 1
    sleep 0.3
    [ "$(drawn_box)" = "$REFERENCE" ]
}

start_in_window "$BIN"
resize_window 640 480
wait_for 10 reference_taken ||
    fail "at 640x480 the window shows no drawing within borders that keeps still (last seen: $REFERENCE)"

# window size, then the picture's size in it
while read -r width height picture_width picture_height kind; do
    resize_window "$width" "$height"
    expected=$(echo "$REFERENCE" | awk -v w="$width" -v h="$height" -v pw="$picture_width" -v ph="$picture_height" '{
        x = int((w - pw) / 2); y = int((h - ph) / 2)
        # First window pixel of a picture pixel p: ceil(p * size / 640); last: before p + 1.
        printf "%d %d %d %d", x + int(($1 * pw + 639) / 640), y + int(($2 * ph + 479) / 480),
            x + int((($3 + 1) * pw + 639) / 640) - 1, y + int((($4 + 1) * ph + 479) / 480) - 1 }')
    wait_for 10 box_near "$expected" ||
        fail "at ${width}x$height ($kind) the drawing stands at $BOX, not at $expected"
    echo "ok: ${width}x$height, $kind: the picture ${picture_width}x$picture_height centred, drawing at $BOX"
done <<'SIZES'
1280 960 1280 960 whole scale 2
1279 959 1278 959 fractional, just short of scale 2
1000 600 800 600 fractional, borders left and right
600 800 600 450 fractional, borders above and below
700 520 640 480 whole scale 1 with narrow borders
400 300 400 300 smaller than the screen
SIZES

is_running "$PID" || fail "the program ended: $(cat "$WORK/out.txt")"
echo "PASS: the picture fills the window whole and centred at every size"

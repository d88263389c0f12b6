# The window carries the logo as its icon (_NET_WM_ICON, which title bars and task
# switchers show): a square picture, transparent at its corners, with the emblem's green
# and red and the dark ink of the wording and the letters.
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"

BIN=${1:?usage: window_icon.sh path/to/zek-logo}
need xdotool xprop awk
make_work_folder
start_xvfb 1024x768x24
start_in_window "$BIN"

# xprop -notype gives "_NET_WM_ICON = width, height, ARGB, ARGB, ...".
wait_for 10 sh -c "xprop -id $WINDOW -notype 32c _NET_WM_ICON 2>/dev/null | grep -q '= [0-9]'" ||
    fail "the window has no icon"
xprop -id "$WINDOW" -notype 32c _NET_WM_ICON | tr -d ',' | awk '{ for (i = 3; i <= NF; i++) print $i }' >"$WORK/icon"
width=$(sed -n 1p "$WORK/icon")
height=$(sed -n 2p "$WORK/icon")
[ "$width" -ge 32 ] && [ "$width" = "$height" ] || fail "the icon is ${width}x$height, not a square of at least 32"
[ "$(wc -l <"$WORK/icon")" = $((width * height + 2)) ] || fail "the icon's pixels are not width x height"

# Each pixel an ARGB number: how many are clear, greenish, reddish, dark and opaque.
awk -v size="$width" 'NR > 2 {
    p = $1 + 0; a = int(p / 16777216); r = int(p / 65536) % 256; g = int(p / 256) % 256; b = p % 256
    i = NR - 3; x = i % size; y = int(i / size)
    if ((x == 0 || x == size - 1) && (y == 0 || y == size - 1) && a == 0) corners++
    if (a > 200 && g > r + 60 && g > b + 60) green++
    if (a > 200 && r > g + 60 && r > b + 60) red++
    if (a > 200 && r + g + b < 200) dark++
} END { print corners + 0, green + 0, red + 0, dark + 0 }' "$WORK/icon" >"$WORK/counts"
read -r corners green red dark <"$WORK/counts"
[ "$corners" = 4 ] || fail "the icon's corners are not transparent ($corners of 4)"
[ "$green" -gt 0 ] && [ "$red" -gt 0 ] && [ "$dark" -gt 0 ] ||
    fail "the icon lacks the emblem's green and red or the dark ink: green $green, red $red, dark $dark"
echo "PASS: window icon ${width}x$height"

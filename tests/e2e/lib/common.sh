# Shared by the end-to-end scripts, which set E2E_LIB to this folder before sourcing it:
# skipping, bounded waiting, clean-up, and a virtual X display whose pixels can be read
# back. POSIX sh.

skip() {
    echo "SKIP: $*"
    exit 77
}

fail() {
    echo "FAIL: $*"
    exit 1
}

# need TOOL...: skips the script when one of the tools is not installed.
need() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
    done
}

# In a sanitizer build, leaks inside system libraries are not the program's, and the
# count of those left out is not printed, so that what the program says is its own.
LSAN_OPTIONS="suppressions=$E2E_LIB/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS

# absolute PATH: the path from the root, for use after a change of folder.
absolute() {
    case $1 in
        /*) echo "$1" ;;
        *) echo "$PWD/$1" ;;
    esac
}

# Commands run when the script ends, however it ends; the last added runs first.
CLEANUP=""
at_exit() {
    CLEANUP="$1; $CLEANUP"
}
trap 'eval "$CLEANUP"' EXIT
trap 'exit 1' INT TERM HUP

# wait_for SECONDS COMMAND...: runs the command every tenth of a second until it
# succeeds (status 0) or the time is up (status 1).
wait_for() {
    limit=$(($1 * 10))
    shift
    tries=0
    while ! "$@"; do
        tries=$((tries + 1))
        [ "$tries" -ge "$limit" ] && return 1
        sleep 0.1
    done
    return 0
}

# A fresh folder for the script's files, removed at the end.
make_work_folder() {
    WORK=$(mktemp -d "${TMPDIR:-/tmp}/zek-e2e.XXXXXX") || fail "cannot make a temporary folder"
    at_exit "rm -rf '$WORK'"
}

# start_xvfb SCREEN: an X server on a free display number (SCREEN such as 1024x768x24),
# its frame buffer kept in a file; sets DISPLAY. Skips when Xvfb cannot start. The server
# does not reset when its last client leaves: a program that connects while it resets
# (just after one of the script's own probes has left) is turned away.
start_xvfb() {
    need Xvfb
    mkdir -p "$WORK/fb"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset -fbdir "$WORK/fb" 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    at_exit "kill $XVFB_PID 2>/dev/null; wait $XVFB_PID 2>/dev/null"
    wait_for 15 test -s "$WORK/display" || skip "Xvfb did not start: $(tail -n 3 "$WORK/xvfb.log")"
    DISPLAY=:$(tr -d ' \n' <"$WORK/display")
    export DISPLAY
    FB_FILE=$WORK/fb/Xvfb_screen0
    wait_for 5 test -s "$FB_FILE" || skip "Xvfb keeps no frame buffer file"
    # The file is an XWD image: a big-endian header, a colour map, then the pixels.
    FB_BYTES_PER_LINE=$(fb_header_field 12)
    FB_PIXELS=$(($(fb_header_field 0) + $(fb_header_field 19) * 12))
    [ "$(fb_header_field 11)" = 32 ] || skip "the Xvfb frame buffer is not 32 bits a pixel"
    [ "$(fb_header_field 7)" = 0 ] || skip "the Xvfb frame buffer is not in little-endian byte order"
}

fb_header_field() {
    od -An -tu1 -j $(($1 * 4)) -N 4 "$FB_FILE" | awk '{ print (($1 * 256 + $2) * 256 + $3) * 256 + $4 }'
}

# fb_count X Y WIDTH HEIGHT RRGGBB: how many pixels of that colour the rectangle of the
# screen holds.
fb_count() {
    row=$2
    while [ "$row" -lt $(($2 + $4)) ]; do
        od -An -v -tx4 -j $((FB_PIXELS + row * FB_BYTES_PER_LINE + $1 * 4)) -N $(($3 * 4)) "$FB_FILE"
        row=$((row + 1))
    done | awk -v colour="$5" '{ for (i = 1; i <= NF; i++) if (substr($i, 3) == colour) n++ } END { print n + 0 }'
}

# fb_checksum X Y WIDTH HEIGHT: a checksum of the pixels of a rectangle of the screen.
fb_checksum() {
    row=$2
    while [ "$row" -lt $(($2 + $4)) ]; do
        od -An -v -tx4 -j $((FB_PIXELS + row * FB_BYTES_PER_LINE + $1 * 4)) -N $(($3 * 4)) "$FB_FILE"
        row=$((row + 1))
    done | cksum
}

# start_in_window PROGRAM: starts the program on the display, without sound, and waits
# for its window to be shown; sets PID and WINDOW. What it says goes to $WORK/out.txt.
start_in_window() {
    env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$1" >"$WORK/out.txt" 2>&1 &
    PID=$!
    at_exit "kill $PID 2>/dev/null"
    wait_for 30 window_shown ||
        fail "no window named \"ZEK Logo\" was shown; the program said: $(cat "$WORK/out.txt")"
}

# The window has its name from the moment it is made, but the program finishes setting it
# up before it shows it: only a shown window is the one a person sees and works with.
window_shown() {
    WINDOW=$(timeout 10 xdotool search --onlyvisible --name "ZEK Logo" 2>/dev/null | head -n 1)
    [ -n "$WINDOW" ]
}

# resize_window WIDTH HEIGHT: asks for $WINDOW at that size, as a window manager does, and
# waits until it has it. Nothing but the program can undo the request, so it is not sent
# again; only an xdotool that could not send it is run again.
resize_window() {
    tries=0
    until timeout 10 xdotool windowsize "$WINDOW" "$1" "$2"; do
        tries=$((tries + 1))
        [ "$tries" -ge 3 ] && fail "xdotool could not ask for the window at $1x$2"
    done
    wait_for 30 window_size_is "$1" "$2" || fail "the window could not be made $1x$2: it stays ${WIN_W}x$WIN_H"
}

window_size_is() {
    window_geometry "$WINDOW" && [ "$WIN_W" = "$1" ] && [ "$WIN_H" = "$2" ]
}

# settled COMMAND...: the command says the same twice, a third of a second apart, as the
# pixels or text of a screen do once the program has finished drawing them; sets SETTLED
# to what it says.
settled() {
    SETTLED=$("$@") || return 1
    sleep 0.3
    [ "$("$@")" = "$SETTLED" ]
}

# window_geometry WINDOW: sets WIN_X, WIN_Y, WIN_W, WIN_H.
window_geometry() {
    info=$(timeout 10 xwininfo -id "$1" 2>/dev/null) || return 1
    WIN_X=$(echo "$info" | awk '/Absolute upper-left X/ { print $NF }')
    WIN_Y=$(echo "$info" | awk '/Absolute upper-left Y/ { print $NF }')
    WIN_W=$(echo "$info" | awk '/Width:/ { print $NF }')
    WIN_H=$(echo "$info" | awk '/Height:/ { print $NF }')
}

# is_running PID: the process lives and is not a zombie.
is_running() {
    kill -0 "$1" 2>/dev/null || return 1
    state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)
    [ "$state" != Z ]
}

has_ended() {
    ! is_running "$1"
}

# The text screen in a terminal (tmux, 80 x 25): the menu with its two blinking warnings,
# the help opened, paged and closed with keys sent to it, "4" and the signals that end it,
# and a terminal that is as it was afterwards (same stty settings, typed input echoed and
# read by the shell again). Also a terminal that goes away, the notice while the terminal
# is too small, and the fall-back to the terminal when there is no display.
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"

BIN=${1:?usage: terminal_tmux.sh path/to/zek-logo}
need tmux timeout od
make_work_folder
SOCKET="zek-e2e-$$"
at_exit "timeout 10 tmux -L '$SOCKET' kill-server 2>/dev/null"

tm() {
    timeout 10 tmux -L "$SOCKET" -f /dev/null "$@"
}
# One server for all the sessions, kept when a session ends (else a session started just
# as the server goes away can fail).
tm start-server \; set-option -g exit-empty off || skip "tmux cannot start its server"

# What each session runs: the program between two readings of the terminal settings,
# then a line typed at the shell, read back as a sign that the terminal works again.
cat >"$WORK/session.sh" <<'SH'
trap : INT
name=$1
shift
stty -g >"$WORK/$name.stty-before"
sh -c 'echo $$ >"$0"; exec "$@"' "$WORK/$name.pid" "$@"
echo $? >"$WORK/$name.status"
stty -g >"$WORK/$name.stty-after"
echo "back at the shell"
read -r line
echo "$line" >"$WORK/$name.typed"
SH

# session NAME COLUMNS ROWS PROGRAM-ARGUMENTS...: starts the program in a new tmux window.
session() {
    name=$1
    columns=$2
    rows=$3
    shift 3
    tm new-session -d -s "$name" -x "$columns" -y "$rows" \
        env WORK="$WORK" LANG=C.UTF-8 SDL_AUDIODRIVER=dummy sh "$WORK/session.sh" "$name" "$@" ||
        skip "tmux cannot start a session"
}

screen_of() {
    tm capture-pane -p -t "$1" 2>/dev/null
}

shows() {
    screen_of "$1" | tr -d '\n' | grep -qF "$2"
}

menu_shown() {
    shows "$1" "EXIT PROGRAM"
}

# ends_well NAME STATUS [resized]: the program ended with STATUS, the terminal settings
# are as before, the program's screen has made way for the shell's, and the shell echoes
# and reads a typed line. (After a resize tmux brings back part of the program's screen
# when the program leaves it, so that is not checked then.)
ends_well() {
    wait_for 10 test -s "$WORK/$1.status" || fail "$1: the program did not end"
    status=$(cat "$WORK/$1.status")
    [ "$status" = "$2" ] || fail "$1: status $status, not $2"
    wait_for 5 test -s "$WORK/$1.stty-after" || fail "$1: the shell did not go on"
    cmp -s "$WORK/$1.stty-before" "$WORK/$1.stty-after" ||
        fail "$1: terminal settings before: $(cat "$WORK/$1.stty-before") after: $(cat "$WORK/$1.stty-after")"
    wait_for 5 shows "$1" "back at the shell" || fail "$1: the shell's output does not show: $(screen_of "$1")"
    if [ "${3:-}" != resized ] && shows "$1" "EXIT PROGRAM"; then
        fail "$1: the menu is still on the terminal after the end"
    fi
    tm send-keys -t "$1" -l "typed line $1"
    wait_for 5 shows "$1" "typed line $1" || fail "$1: typed input is not echoed: $(screen_of "$1")"
    tm send-keys -t "$1" Enter
    wait_for 5 test -s "$WORK/$1.typed" || fail "$1: the shell does not read typed lines"
    [ "$(cat "$WORK/$1.typed")" = "typed line $1" ] || fail "$1: the shell read \"$(cat "$WORK/$1.typed")\""
    echo "ok: $1 ended with status $2 and left the terminal as it was"
}

# The menu, its warnings, the help through F1 and its page keys, keys that do nothing on
# the menu, and "4". The help drops keys that come while it draws, so they go one by one.
session keys 80 25 "$BIN" --text
wait_for 15 menu_shown keys || fail "the menu did not appear: $(screen_of keys)"
wait_for 10 settled screen_of keys || fail "the menu does not keep still: $(screen_of keys)"
for warning in " YOU NEED A VGA MONITOR TO SEE LOGOS!" "HOWEVER, YOU CAN STILL CREATE OR PRINT THEM."; do
    shows keys "$warning" || fail "the warning \"$warning\" is missing: $(screen_of keys)"
done
tm capture-pane -p -e -t keys | grep "YOU NEED" | grep -q "$(printf '\033\\[5m')" ||
    fail "the warning does not blink: $(tm capture-pane -p -e -t keys | grep "YOU NEED" | od -c | head -n 5)"
shows keys "PostScript and Encapsulated PostScript files of ZEK Logo" || fail "the title line is missing"
menu=$(screen_of keys)

screen_is_not() {
    [ "$(screen_of keys)" != "$1" ]
}
screen_is() {
    [ "$(screen_of keys)" = "$1" ]
}
tm send-keys -t keys F1
wait_for 10 shows keys "WHAT TO DO WITH THE FILES" || fail "F1 did not open the help: $(screen_of keys)"
wait_for 10 settled screen_of keys || fail "the help does not keep still: $(screen_of keys)"
# The face (code 2) and the arrows (codes 24 and 25) as their own characters.
shows keys "$(printf '\342\230\273')" || fail "the help's face character is not shown: $(screen_of keys)"
shows keys "[$(printf '\342\206\221')] [$(printf '\342\206\223')]" || fail "the arrows are not shown: $(screen_of keys)"
for key in NPage Down PPage Up; do
    page=$(screen_of keys)
    tm send-keys -t keys "$key"
    wait_for 10 screen_is_not "$page" || fail "$key did not move the help text: $(screen_of keys)"
    wait_for 10 settled screen_of keys || fail "the help does not keep still after $key: $(screen_of keys)"
done
tm send-keys -t keys F1
wait_for 10 screen_is "$menu" || fail "F1 did not close the help and bring the menu back: $(screen_of keys)"

tm send-keys -t keys a z Left Right Home End Enter Escape BSpace F2 F10
sleep 1.5
screen_is "$menu" || fail "keys that the menu ignores changed the screen: $(screen_of keys)"
[ -e "$WORK/keys.status" ] && fail "keys that the menu ignores ended the program"
tm send-keys -t keys 4
ends_well keys 0

# Signals end it too, with the terminal restored; the status tells the signal. The
# interrupt comes from the keyboard, as a person sends it.
for signal in TERM HUP INT; do
    name=signal-$signal
    session "$name" 80 25 "$BIN" --text
    wait_for 15 menu_shown "$name" || fail "$name: the menu did not appear: $(screen_of "$name")"
    case $signal in
        TERM) number=15 ;;
        HUP) number=1 ;;
        INT) number=2 ;;
    esac
    if [ "$signal" = INT ]; then
        tm send-keys -t "$name" C-c
    else
        kill -s "$signal" "$(cat "$WORK/$name.pid")"
    fi
    ends_well "$name" $((128 + number))
done

# A signal while the files are written ends the program as any signal does, with the
# terminal restored, and the earlier pair of files back as it was. strace holds the
# program at a known point: while ZEK-LOGO.EPS is flushed, or between the two files, once
# the new ZEK-LOGO.PS stands and ZEK-LOGO.EPS is opened (the terminal's own handler lets
# the program go on for a moment after the signal, and it must not replace ZEK-LOGO.EPS
# then). Both files are made in memory: ZEK-LOGO.PS is never read back.
# interrupted NAME SYSCALL NTH [strace options]: one such run, held at the NTH SYSCALL.
interrupted() {
    name=$1 call=$2 nth=$3
    shift 3
    rm -rf "$WORK/files" "$WORK/$name.log"
    mkdir "$WORK/files"
    (cd "$WORK/files" && "$program" make --radius=3 >/dev/null) || fail "$name: the earlier pair was not made"
    cp "$WORK/files/ZEK-LOGO.PS" "$WORK/earlier.ps" && cp "$WORK/files/ZEK-LOGO.EPS" "$WORK/earlier.eps"
    session "$name" 80 25 sh -c 'cd "$0" && exec "$@"' "$WORK/files" strace -f -qq -o "$WORK/$name.log" \
        "$@" -e trace="$call" -e inject="$call":delay_enter=3000000:when="$nth" "$program" --text
    wait_for 15 menu_shown "$name" || fail "$name: the menu did not appear: $(screen_of "$name")"
    tm send-keys -t "$name" 1
    wait_for 10 shows "$name" FELLANDSUNIVERSITET || fail "$name: the dialog did not come: $(screen_of "$name")"
    # Each answer, and what comes after it.
    for step in "1:Colors (Color" "2:of LOGO (0.1" "5:X-center" "10.5:Y-center" "10:TO MAKE ZEK-LOGO.PS"; do
        tm send-keys -t "$name" "${step%%:*}" Enter
        wait_for 10 shows "$name" "${step#*:}" || fail "$name: \"${step#*:}\" did not come: $(screen_of "$name")"
    done
    tm send-keys -t "$name" Y
    reached() {
        [ "$(grep -c " $call(" "$WORK/$name.log" 2>/dev/null)" -ge "$nth" ]
    }
    wait_for 15 reached || fail "$name: the files were not written: $(screen_of "$name") $(cat "$WORK/$name.log")"
    kill -s TERM "$(awk '{ print $1; exit }' "$WORK/$name.log")"
    ends_well "$name" 143
    if grep -q '"ZEK-LOGO.PS", O_RDONLY' "$WORK/$name.log"; then
        fail "$name: ZEK-LOGO.PS was opened for reading: $(cat "$WORK/$name.log")"
    fi
    cmp -s "$WORK/files/ZEK-LOGO.PS" "$WORK/earlier.ps" || fail "$name: ZEK-LOGO.PS is not the earlier one"
    cmp -s "$WORK/files/ZEK-LOGO.EPS" "$WORK/earlier.eps" || fail "$name: ZEK-LOGO.EPS is not the earlier one"
    left=$(cd "$WORK/files" && LC_ALL=C ls -A | tr '\n' ' ')
    [ "$left" = "ZEK-LOGO.EPS ZEK-LOGO.PS " ] || fail "$name: the folder holds $left"
    echo "ok: $name put the earlier pair back"
}
if command -v strace >/dev/null 2>&1 && strace -o /dev/null -e trace=none true 2>/dev/null; then
    program=$(absolute "$BIN")
    interrupted interrupted-flush fsync 2
    # Each file is opened once to see that it may be written, then again to be written.
    interrupted interrupted-between openat 4 -P ZEK-LOGO.PS -P ZEK-LOGO.EPS
else
    echo "strace cannot trace programs here: the signals while files are written were not tried"
fi

# A terminal that goes away while the hang-up signal is ignored (as under nohup) ends the
# program as well, rather than leaving it polling a terminal that is gone for ever.
session hangup 80 25 sh -c 'trap "" HUP; exec "$0" --text' "$BIN"
wait_for 15 menu_shown hangup || fail "hangup: the menu did not appear: $(screen_of hangup)"
hangup_pid=$(cat "$WORK/hangup.pid")
at_exit "kill $hangup_pid 2>/dev/null"
tm kill-session -t hangup
wait_for 10 has_ended "$hangup_pid" || fail "hangup: the program still runs after its terminal went away"
echo "ok: hangup ended when its terminal went away"

# Too small a terminal shows a notice that tells how to quit; once it is large enough the
# menu comes.
session small 60 20 "$BIN" --text
wait_for 15 shows small "Please make the terminal at least 80 x 24 (Ctrl-C quits)" ||
    fail "no notice on 60 x 20: $(screen_of small)"
tm resize-window -t small -x 80 -y 24 || skip "this tmux cannot resize a window"
wait_for 10 menu_shown small || fail "the menu did not come when the terminal grew: $(screen_of small)"
tm send-keys -t small 4
ends_well small 0 resized

# cursor NAME: "shown ROW COLUMN" (from 1) when the terminal's cursor is visible, else
# "hidden".
cursor() {
    tm display-message -p -t "$1" '#{cursor_flag} #{cursor_y} #{cursor_x}' |
        awk '{ if ($1 == 1) print "shown", $2 + 1, $3 + 1; else print "hidden" }'
}
cursor_is() {
    [ "$(cursor "$1")" = "$2" ]
}
last_line_is() {
    [ "$(screen_of "$1" | sed -n 24p | sed 's/ *$//')" = "$2" ]
}

# 80 x 24, a row short of the text screen: the menu, the dialog with the terminal's own
# cursor at each question (and none at the menu), the view moved down a row while the
# cursor is on row 25, and Esc back to the menu, which "4" leaves.
session short 80 24 "$BIN" --text
wait_for 15 menu_shown short || fail "short: the menu did not appear at 80 x 24: $(screen_of short)"
cursor_is short hidden || fail "short: a cursor shows at the menu: $(cursor short)"
tm send-keys -t short 1
wait_for 10 cursor_is short "shown 19 40" ||
    fail "short: the cursor is not behind the language question's \"? \" ($(cursor short)): $(screen_of short)"
tm send-keys -t short -l 2
tm send-keys -t short Enter
tm send-keys -t short -l 1
tm send-keys -t short Enter
tm send-keys -t short -l 5
tm send-keys -t short Enter
tm send-keys -t short -l 10
tm send-keys -t short Enter
wait_for 10 cursor_is short "shown 24 56" || fail "short: the cursor is not at the last question ($(cursor short)): $(screen_of short)"
shows short "TITLE:" || fail "short: the dialog's first row went out of view too early: $(screen_of short)"
tm send-keys -t short -l x
tm send-keys -t short Enter
wait_for 10 last_line_is short "?" || fail "short: the question asked again on row 25 is not in view: $(screen_of short)"
cursor_is short "shown 24 3" || fail "short: the cursor is not behind the question on row 25 ($(cursor short))"
screen_of short | sed -n 23p | grep -q "^Redo from start" || fail "short: no \"Redo from start\" above it: $(screen_of short)"
menu_alone() {
    menu_shown "$1" && ! shows "$1" "TITLE:"
}
tm send-keys -t short Escape
wait_for 10 menu_alone short || fail "short: Esc did not bring the menu back alone: $(screen_of short)"
cursor_is short hidden || fail "short: the cursor still shows after the dialog: $(cursor short)"
[ -e "$WORK/ZEK-LOGO.PS" ] && fail "short: Esc left a file behind"
tm send-keys -t short 4
ends_well short 0

# Terminals without an alternate screen keep what was sent last: the cleared screen,
# not the menu.
for term in vt100 linux; do
    infocmp "$term" >/dev/null 2>&1 || skip "no terminal description for $term"
    session "term-$term" 80 25 env TERM="$term" "$BIN" --text
    wait_for 15 menu_shown "term-$term" || fail "TERM=$term: the menu did not appear: $(screen_of "term-$term")"
    tm send-keys -t "term-$term" 4
    ends_well "term-$term" 0
done

# A tone rings the terminal's bell as well: the one for a file name that is not a .PS
# file, in serial printing on a port that is the terminal of a tmux pane of our own.
tm new-session -d -s port -x 80 -y 5 "sleep 300" || skip "tmux cannot start a session"
port_tty=$(tm display-message -p -t port '#{pane_tty}')
[ -c "$port_tty" ] || skip "tmux names no terminal for its pane"
mkdir -p "$WORK/files"
printf '%%!\r\nshowpage\r\n' >"$WORK/files/A.PS"
session bell 80 25 env ZEK_LOGO_COM1="$port_tty" sh -c 'cd "$1" && exec "$0" --text' "$(absolute "$BIN")" "$WORK/files"
wait_for 15 menu_shown bell || fail "bell: the menu did not appear: $(screen_of bell)"
tm send-keys -t bell 2
wait_for 10 shows bell "WHICH COM PORT" || fail "bell: \"2\" did not ask for the port: $(screen_of bell)"
tm send-keys -t bell -l 1
tm send-keys -t bell Enter
wait_for 10 shows bell "ENTER NAME OF" || fail "bell: no question for the file name: $(screen_of bell)"
[ "$(tm display-message -p -t bell '#{window_bell_flag}')" = 0 ] || fail "bell: the bell rang before any tone"
tm send-keys -t bell -l x
tm send-keys -t bell Enter
bell_rang() {
    [ "$(tm display-message -p -t bell '#{window_bell_flag}')" = 1 ]
}
wait_for 10 bell_rang || fail "bell: the tone for a name that is not a .PS file did not ring the bell"
tm send-keys -t bell Enter
tm send-keys -t bell 4
ends_well bell 0
tm kill-session -t port

# SDL's drivers that draw nowhere do not count as a display: the terminal is used, and
# standard error says why.
for driver in dummy offscreen; do
    session "driver-$driver" 80 25 env SDL_VIDEODRIVER="$driver" DISPLAY=:0 \
        sh -c 'exec "$0" 2>"$1"' "$BIN" "$WORK/driver-$driver.err"
    wait_for 15 menu_shown "driver-$driver" ||
        fail "SDL_VIDEODRIVER=$driver: the terminal was not used: $(screen_of "driver-$driver")"
    tm send-keys -t "driver-$driver" 4
    ends_well "driver-$driver" 0
    grep -qF "SDL_VIDEODRIVER=$driver shows no window; using the terminal" "$WORK/driver-$driver.err" ||
        fail "SDL_VIDEODRIVER=$driver: standard error does not say so: $(cat "$WORK/driver-$driver.err")"
done

# Without a display the terminal is used without being asked for.
session fallback 80 25 env -u DISPLAY -u WAYLAND_DISPLAY "$BIN"
wait_for 15 menu_shown fallback || fail "without a display the terminal was not used: $(screen_of fallback)"
tm send-keys -t fallback 4
ends_well fallback 0
echo "PASS: the text screen in tmux"

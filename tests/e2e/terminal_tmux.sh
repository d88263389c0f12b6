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
# The face (code 2) and the arrows (codes 24 and 25) as their own characters.
shows keys "$(printf '\342\230\273')" || fail "the help's face character is not shown: $(screen_of keys)"
shows keys "[$(printf '\342\206\221')] [$(printf '\342\206\223')]" || fail "the arrows are not shown: $(screen_of keys)"
for key in NPage Down PPage Up; do
    page=$(screen_of keys)
    tm send-keys -t keys "$key"
    wait_for 10 screen_is_not "$page" || fail "$key did not move the help text: $(screen_of keys)"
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

# A signal while ZEK-LOGO.EPS is flushed (held there by strace) ends the program as any
# signal does, with the terminal restored, and the earlier pair of files back as it was.
if command -v strace >/dev/null 2>&1 && strace -o /dev/null -e trace=none true 2>/dev/null; then
    name=interrupted
    program=$(absolute "$BIN")
    mkdir "$WORK/files"
    (cd "$WORK/files" && "$program" make --radius=3 >/dev/null) || fail "$name: the earlier pair was not made"
    cp "$WORK/files/ZEK-LOGO.PS" "$WORK/earlier.ps" && cp "$WORK/files/ZEK-LOGO.EPS" "$WORK/earlier.eps"
    session "$name" 80 25 sh -c 'cd "$0" && exec strace -f -qq -o "$1" -e trace=fsync \
        -e inject=fsync:delay_enter=3000000:when=2 "$2" --text' "$WORK/files" "$WORK/strace.log" "$program"
    wait_for 15 menu_shown "$name" || fail "$name: the menu did not appear: $(screen_of "$name")"
    tm send-keys -t "$name" 1
    wait_for 10 shows "$name" FELLANDSUNIVERSITET || fail "$name: the dialog did not come: $(screen_of "$name")"
    # Each answer, and what comes after it.
    for step in "1:Colors (Color" "2:of LOGO (0.1" "5:X-center" "10.5:Y-center" "10:TO MAKE ZEK-LOGO.PS"; do
        tm send-keys -t "$name" "${step%%:*}" Enter
        wait_for 10 shows "$name" "${step#*:}" || fail "$name: \"${step#*:}\" did not come: $(screen_of "$name")"
    done
    tm send-keys -t "$name" Y
    second_fsync() {
        [ "$(grep -c ' fsync(' "$WORK/strace.log" 2>/dev/null)" -ge 2 ]
    }
    wait_for 15 second_fsync || fail "$name: the files were not written: $(screen_of "$name")"
    kill -s TERM "$(awk '/ fsync\(/ { print $1; exit }' "$WORK/strace.log")"
    ends_well "$name" 143
    cmp -s "$WORK/files/ZEK-LOGO.PS" "$WORK/earlier.ps" || fail "$name: ZEK-LOGO.PS is not the earlier one"
    cmp -s "$WORK/files/ZEK-LOGO.EPS" "$WORK/earlier.eps" || fail "$name: ZEK-LOGO.EPS is not the earlier one"
    left=$(cd "$WORK/files" && LC_ALL=C ls -A | tr '\n' ' ')
    [ "$left" = "ZEK-LOGO.EPS ZEK-LOGO.PS " ] || fail "$name: the folder holds $left"
    echo "ok: $name put the earlier pair back"
else
    echo "strace cannot trace programs here: the signal while files are written was not tried"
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

# Too small a terminal shows a notice; once it is large enough the menu comes.
session small 60 20 "$BIN" --text
wait_for 15 shows small "Please make the terminal at least 80 x 25" || fail "no notice on 60 x 20: $(screen_of small)"
tm resize-window -t small -x 80 -y 25 || skip "this tmux cannot resize a window"
wait_for 10 menu_shown small || fail "the menu did not come when the terminal grew: $(screen_of small)"
tm send-keys -t small 4
ends_well small 0 resized

# Without a display the terminal is used without being asked for.
session fallback 80 25 env -u DISPLAY -u WAYLAND_DISPLAY "$BIN"
wait_for 15 menu_shown fallback || fail "without a display the terminal was not used: $(screen_of fallback)"
tm send-keys -t fallback 4
ends_well fallback 0
echo "PASS: the text screen in tmux"

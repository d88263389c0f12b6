# Printing on the computer's printers through a print server of the test's own: a cupsd
# on a Unix socket in the work folder, with a backend that copies each job into a folder,
# and two raw queues. "P" puts ZEK-LOGO.PS byte for byte into the default queue, and with
# ZEK_LOGO_PRINTER into the other; every failure shows its message, the menu comes back,
# and "4" then ends the run with status 0. Without printers, and without a server, the
# line about "P" is not shown.
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"

bin=$(absolute "$1")
[ "$(id -u)" = 0 ] || skip "the test's cupsd runs as root, and this is not root"
need cupsd lpadmin cupsreject
make_work_folder

# The server's folders, and a ServerBin whose backend is the test's own; the helper
# programs that cupsd starts its backends through come from the installed server.
for folder in root spool cache state tmp log jobs run client home bin/backend; do
    mkdir -p "$WORK/$folder"
done
ln -s /usr/lib/cups/daemon "$WORK/bin/daemon"
cat >"$WORK/root/cups-files.conf" <<EOF
ServerRoot $WORK/root
RequestRoot $WORK/spool
CacheDir $WORK/cache
StateDir $WORK/state
TempDir $WORK/tmp
ServerBin $WORK/bin
AccessLog $WORK/log/access_log
ErrorLog $WORK/log/error_log
PageLog $WORK/log/page_log
SystemGroup root
EOF
cat >"$WORK/root/cupsd.conf" <<EOF
Listen $WORK/cups.sock
Browsing Off
LogLevel info
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
# Called with no arguments, a backend lists its devices: none. Else it gets the job on
# standard input or in the file of its sixth argument, and the queue in DEVICE_URI. Only
# root may run it, so cupsd runs it as root, who may write into the work folder.
cat >"$WORK/bin/backend/zekcopy" <<EOF
#!/bin/sh
[ \$# -eq 0 ] && exit 0
queue=\${DEVICE_URI#zekcopy:/}
cat \${6:+"\$6"} >"$WORK/jobs/\$queue-\$1.part" && mv "$WORK/jobs/\$queue-\$1.part" "$WORK/jobs/\$queue-\$1.ps"
EOF
chmod 700 "$WORK/bin/backend/zekcopy"

cupsd -f -c "$WORK/root/cupsd.conf" -s "$WORK/root/cups-files.conf" >"$WORK/log/cupsd.out" 2>&1 &
CUPSD_PID=$!
at_exit "kill $CUPSD_PID 2>/dev/null; wait $CUPSD_PID 2>/dev/null"

# The program and the tools reach this server alone: no client configuration, no
# printer chosen in advance.
CUPS_SERVER=$WORK/cups.sock
CUPS_SERVERROOT=$WORK/client
HOME=$WORK/home
export CUPS_SERVER CUPS_SERVERROOT HOME
unset LPDEST PRINTER ZEK_LOGO_PRINTER
# lpstat -r succeeds either way; what it says tells. The waits are long because a machine
# busy with the rest of the suite may keep the scheduler from starting or printing for
# many seconds; a print server that works passes in two.
scheduler_runs() {
    [ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ]
}
wait_for 45 scheduler_runs ||
    fail "cupsd did not start: $(cat "$WORK/log/cupsd.out") $(tail -n 5 "$WORK/log/error_log" 2>/dev/null)"

cd "$WORK/run" || fail "no run folder"
"$bin" make >/dev/null || fail "make did not write the files"
printf 'Dear printer,\r\nplease print this letter.\r\n' >LETTER.PS
p_line="Or enter P to print on the computer's printer"
menu_back="Hit any key to return to the menu"

# check KEYS MESSAGE [NAME=VALUE...]: KEYS lead from the menu to a line that MESSAGE, a
# basic regular expression, matches whole, with "Hit any key" below it; after a key the
# menu takes the same keys again, and "4" there ends the run with status 0. The settings
# are the program's environment; its last screen is left in $WORK/screen.txt.
check() {
    keys=$1 message=$2
    shift 2
    env "$@" "$bin" --headless=text --keys="${keys}x$keys" --screen-text="$WORK/screen.txt" 2>"$WORK/err.txt"
    status=$?
    [ $status -eq 3 ] || fail "$keys: status $status; $(cat "$WORK/err.txt")"
    sed 's/ *$//' "$WORK/screen.txt" | grep -A 1 -x "$message" | tail -n 1 | grep -qxF "$menu_back" ||
        fail "$keys: no \"$message\" and \"$menu_back\" below it on the screen:
$(sed 's/ *$//' "$WORK/screen.txt")"
    env "$@" "$bin" --headless=text --keys="${keys}x4" >/dev/null 2>&1
    status=$?
    [ $status -eq 0 ] || fail "$keys, then 4: status $status, not 0"
}

shows_p_line() {
    grep -qF "$p_line" "$WORK/screen.txt"
}

# redo [NAME=VALUE...]: without the line that offers it, "P" at the port question is a
# word like any other: "Redo from start" and the question again.
redo() {
    env "$@" "$bin" --headless=text --keys="2p<Enter>" --screen-text="$WORK/screen.txt" 2>"$WORK/err.txt"
    status=$?
    [ $status -eq 3 ] || fail "2p: status $status; $(cat "$WORK/err.txt")"
    shows_p_line && fail "the line about \"P\" is shown: $(sed 's/ *$//' "$WORK/screen.txt")"
    sed 's/ *$//' "$WORK/screen.txt" | grep -A 2 -x "WHICH COM PORT?.*? p" | sed -n 2,3p | tr '\n' '|' |
        grep -qx "Redo from start|WHICH COM PORT?.*?|" ||
        fail "2p: no \"Redo from start\" and the question again:
$(sed 's/ *$//' "$WORK/screen.txt")"
}

# printed QUEUE: the job of the last screen went to QUEUE and came out as ZEK-LOGO.PS.
printed() {
    job=$(sed -n "s/^ZEK-LOGO.PS went to the printer $1 as job \([0-9]*\) *$/\1/p" "$WORK/screen.txt" | tail -n 1)
    [ -n "$job" ] || fail "no job number for $1 on the screen"
    wait_for 45 test -f "$WORK/jobs/$1-$job.ps" ||
        fail "job $job did not reach the backend of $1: $(tail -n 5 "$WORK/log/error_log")"
    cmp "$WORK/jobs/$1-$job.ps" ZEK-LOGO.PS || fail "job $job of $1 is not ZEK-LOGO.PS byte for byte"
}

redo

lpadmin -p first -E -v zekcopy:/first 2>/dev/null && lpadmin -p second -E -v zekcopy:/second 2>/dev/null &&
    lpadmin -d first || fail "cannot add the queues: $(tail -n 5 "$WORK/log/error_log")"

check "2P<Enter>ZEK-LOGO.PS<Enter>" "ZEK-LOGO.PS went to the printer first as job [0-9]*"
sed 's/ *$//' "$WORK/screen.txt" | grep -qxF "$p_line first" ||
    fail "the line about \"P\" does not name the default printer"
printed first
echo "ok: the default printer"

check "2p<Enter>zek-logo.ps<Enter>" "ZEK-LOGO.PS went to the printer second as job [0-9]*" ZEK_LOGO_PRINTER=SECOND
sed 's/ *$//' "$WORK/screen.txt" | grep -qxF "$p_line second" ||
    fail "the line about \"P\" does not name the printer of ZEK_LOGO_PRINTER"
printed second
echo "ok: the printer of ZEK_LOGO_PRINTER"

# The user's own default printer is the default destination too.
mkdir -p "$HOME/.cups" && echo "Default second" >"$HOME/.cups/lpoptions"
check "2p<Enter>ZEK-LOGO.PS<Enter>" "ZEK-LOGO.PS went to the printer second as job [0-9]*"
printed second
rm "$HOME/.cups/lpoptions"
echo "ok: the user's default printer"

jobs_before=$(ls "$WORK/jobs" | wc -l)
check "2p<Enter>LETTER.PS<Enter>" "LETTER.PS is not PostScript: it does not begin with %!"
redo ZEK_LOGO_PRINTER=third
cupsreject second || fail "cannot make the second queue refuse jobs"
check "2p<Enter>ZEK-LOGO.PS<Enter>" "The printer second refused the job: .*" ZEK_LOGO_PRINTER=second
sleep 1
[ "$(ls "$WORK/jobs" | wc -l)" = "$jobs_before" ] || fail "a refused job was printed: $(ls "$WORK/jobs")"
echo "ok: the failures"

kill "$CUPSD_PID"
wait_for 15 has_ended "$CUPSD_PID" || fail "cupsd did not end"
redo
echo "ok: no print server"
echo "PASS: print server"

# The README's two set-up commands, copied as they stand, on a fresh minimal Debian 12
# with git and no make: a `debootstrap --variant=minbase` system in a temporary folder.
# The first installs what is missing, builds the program and starts it on the text
# screen in a terminal (tmux, 80 x 25), where "4" ends it with status 0; the second adds
# what the tests need and runs the whole suite there. Then .ci/run, as continuous
# integration runs it, for what it does beyond the suite (the sanitizers, the fuzz targets)
# on a machine that has only what these commands installed. The time each step took is
# printed; the suite's tests that did not run there are listed.
#
# It downloads a few hundred megabytes and takes many minutes, so it runs only when
# ZEK_TEST_FRESH_DEBIAN=1 asks for it, as root. ZEK_DEBIAN_MIRROR names the package
# archive (http://deb.debian.org/debian unless set; a local mirror or cache serves as
# well), and ZEK_FRESH_DEBIAN_CACHE a folder that keeps the downloaded base system
# between runs. ZEK_TEST_FRESH_DEBIAN=run leaves out the second command and .ci/run,
# ZEK_TEST_FRESH_DEBIAN=readme .ci/run alone.
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"

ROOT=$(cd "$E2E_LIB/../../.." && pwd)
case ${ZEK_TEST_FRESH_DEBIAN-} in
    1 | run | readme) ;;
    *) skip "set ZEK_TEST_FRESH_DEBIAN=1 to build and test on a fresh Debian 12 (many minutes, a download)" ;;
esac
[ "$(id -u)" = 0 ] || skip "debootstrap and chroot need root"
need debootstrap chroot tmux timeout git tar mount umount
mirror=${ZEK_DEBIAN_MIRROR:-http://deb.debian.org/debian}

make_work_folder
# The new system lies in a folder of its own, which is removed without crossing into a
# file system mounted under it, once that is unmounted.
SYSTEM=$(mktemp -d "${TMPDIR:-/tmp}/zek-debian.XXXXXX") || fail "cannot make a temporary folder"
at_exit "rm -rf --one-file-system '$SYSTEM'"

# debootstrap's own failures fail the test; an archive it cannot reach skips it.
bootstrap() {
    if ! debootstrap "$@" >"$WORK/debootstrap.log" 2>&1; then
        if grep -qiE "Failed getting release file|Couldn't download|Could not resolve|Connection refused|timed out" \
            "$WORK/debootstrap.log"; then
            skip "the package archive $mirror cannot be reached: $(grep -iE 'E:|W:' "$WORK/debootstrap.log" | tail -n 1)"
        fi
        fail "debootstrap $*: $(tail -n 5 "$WORK/debootstrap.log")"
    fi
}
options="--variant=minbase --include=git"
if [ -n "${ZEK_FRESH_DEBIAN_CACHE-}" ]; then
    mkdir -p "$ZEK_FRESH_DEBIAN_CACHE" || fail "cannot make the cache folder $ZEK_FRESH_DEBIAN_CACHE"
    tarball=$(absolute "$ZEK_FRESH_DEBIAN_CACHE")/bookworm-minbase-git.tgz
    # shellcheck disable=SC2086
    [ -f "$tarball" ] || bootstrap $options --make-tarball="$tarball" bookworm "$WORK/tarball" "$mirror"
    # shellcheck disable=SC2086
    bootstrap $options --unpack-tarball="$tarball" bookworm "$SYSTEM" "$mirror"
else
    # shellcheck disable=SC2086
    bootstrap $options bookworm "$SYSTEM" "$mirror"
fi
# The installer writes the names of the loopback addresses, which debootstrap leaves out.
printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' >"$SYSTEM/etc/hosts" ||
    fail "cannot write the new system's /etc/hosts"
[ -x "$SYSTEM/usr/bin/git" ] || fail "the new system has no git"
[ -e "$SYSTEM/usr/bin/make" ] && fail "the new system has make already"
# apt and the compilers look at the processes, and the tests make pseudo-terminals and
# shared memory: the new system gets file systems of its own for them.
mount -t proc proc "$SYSTEM/proc" || fail "cannot mount /proc in the new system"
at_exit "umount '$SYSTEM/proc'"
mkdir -p "$SYSTEM/dev/pts" "$SYSTEM/dev/shm"
mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$SYSTEM/dev/pts" ||
    fail "cannot mount pseudo-terminals in the new system"
at_exit "umount '$SYSTEM/dev/pts'"
rm -f "$SYSTEM/dev/ptmx" && ln -s pts/ptmx "$SYSTEM/dev/ptmx" || fail "cannot link the new system's /dev/ptmx"
mount -t tmpfs -o mode=1777 tmpfs "$SYSTEM/dev/shm" || fail "cannot mount /dev/shm in the new system"
at_exit "umount '$SYSTEM/dev/shm'"

# The source folder as a clone has it: the files git knows, and the new ones not ignored.
mkdir "$SYSTEM/root/zek-logo"
# One tar reads the whole list: xargs would start several, whose archives one after another
# the unpacking tar reads only the first of.
(cd "$ROOT" && git ls-files -z --cached --others --exclude-standard | tar -cf - --null --no-recursion -T -) |
    tar -C "$SYSTEM/root/zek-logo" -xf - || fail "cannot copy the source folder into the new system"

commands=$(sed -n '/^## Set-up/,/^## /p' "$ROOT/README.md" | sed -n 's/^    \([^#]*[^# ]\) *#.*$/\1/p')
[ "$(echo "$commands" | wc -l)" = 2 ] || fail "the README's set-up section does not hold two commands: $commands"
first=$(echo "$commands" | sed -n 1p)
second=$(echo "$commands" | sed -n 2p)

SOCKET="zek-e2e-$$"
at_exit "timeout 10 tmux -L '$SOCKET' kill-server 2>/dev/null"
tm() {
    timeout 10 tmux -L "$SOCKET" -f /dev/null "$@"
}
tm start-server \; set-option -g exit-empty off || skip "tmux cannot start its server"

# run NAME COMMAND: the command in the new system's source folder, as root with a clean
# environment, in a terminal of 80 x 25; its status goes to $WORK/NAME.status.
# What it shows is kept in $WORK/NAME.log.
run() {
    tm new-session -d -s "$1" -x 80 -y 25 \
        "chroot '$SYSTEM' /usr/bin/env -i HOME=/root TERM=screen LANG=C.UTF-8 \
PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin sh -c 'cd /root/zek-logo && { $2; }'; \
echo \$? >'$WORK/$1.status'" || skip "tmux cannot start a session"
    tm pipe-pane -t "$1" "cat >'$WORK/$1.log'" || fail "cannot keep what the session shows"
}
# plain NAME: what the session NAME showed, without the terminal's colours and carriage returns.
plain() {
    tr -d '\r' <"$WORK/$1.log" | sed 's/\x1b\[[0-9;?]*[A-Za-z]//g'
}
ended() {
    [ -s "$WORK/$1.status" ]
}
menu_shown() {
    tm capture-pane -p -t "$1" 2>/dev/null | grep -qF "EXIT PROGRAM"
}

# took NAME: the seconds since the step NAME started.
took() {
    echo $(($(date +%s) - $(cat "$WORK/$1.start")))
}

date +%s >"$WORK/first.start"
run first "$first"
# The download and the build take minutes; the menu then waits for a key.
wait_for 1800 sh -c "[ -s '$WORK/first.status' ] || tmux -L '$SOCKET' capture-pane -p -t first | grep -qF 'EXIT PROGRAM'" ||
    fail "\"$first\" did not reach the menu in 30 minutes: $(tail -n 5 "$WORK/first.log")"
ended first && fail "\"$first\" ended with status $(cat "$WORK/first.status") before the menu: $(tail -n 20 "$WORK/first.log")"
tm send-keys -t first 4 || fail "cannot send \"4\" to the program"
wait_for 60 ended first || fail "\"4\" did not end the program"
[ "$(cat "$WORK/first.status")" = 0 ] ||
    fail "\"$first\" ended with status $(cat "$WORK/first.status"): $(tail -n 20 "$WORK/first.log")"
echo "ok: \"$first\" installs, builds and starts the program, which \"4\" ends ($(took first) s)"
[ "$ZEK_TEST_FRESH_DEBIAN" = run ] && exit 0

date +%s >"$WORK/second.start"
run second "$second"
wait_for 5400 ended second || fail "\"$second\" did not end in 90 minutes: $(tail -n 5 "$WORK/second.log")"
[ "$(cat "$WORK/second.status")" = 0 ] ||
    fail "\"$second\" ended with status $(cat "$WORK/second.status"): $(plain second | sed '/tests passed/,$d' |
        grep -A 30 -e '\*\*\*Failed' -e '\*\*\*Timeout' | head -n 120)
$(plain second | grep -A 12 'tests passed')"
echo "ok: \"$second\" ($(took second) s): $(plain second | grep -F "tests passed" | tail -n 1)"
plain second | sed -n '/did not run:/,/^[^[:space:]]/p' | grep -F '(Skipped)'
# The site is built from Debian's source packages by the same archive that gave the
# binary ones; where it was not, its tests skipped and the suite's pass says nothing of it.
[ -f "$SYSTEM/root/zek-logo/build/site-unavailable.txt" ] &&
    fail "the site was not built on the fresh system: $(cat "$SYSTEM/root/zek-logo/build/site-unavailable.txt")"
[ "$ZEK_TEST_FRESH_DEBIAN" = readme ] && exit 0

date +%s >"$WORK/ci.start"
run ci "CI=true bash .ci/run </dev/null"
wait_for 5400 ended ci || fail "\".ci/run\" did not end in 90 minutes: $(tail -n 5 "$WORK/ci.log")"
[ "$(cat "$WORK/ci.status")" = 0 ] ||
    fail "\".ci/run\" ended with status $(cat "$WORK/ci.status"): $(plain ci | grep -m 20 -E 'error:|\*\*\*Failed|FAIL')
...
$(plain ci | tail -n 40)"
echo "ok: .ci/run after them ($(took ci) s)"
echo "PASS: the README's set-up commands and .ci/run on a fresh Debian 12"

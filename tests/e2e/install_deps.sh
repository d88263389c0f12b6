# scripts/install-deps on a machine that lacks every package, with stand-ins for
# dpkg-query, id, sudo and apt-get that only record what they are asked: as root, and as
# a user with sudo (which clears the environment), it refreshes the package lists, then
# installs without questions every package that the build and the tests need, among
# them the package of each tool that an end-to-end script needs.
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"

ROOT=$(cd "$E2E_LIB/../../.." && pwd)
make_work_folder
mkdir "$WORK/bin"
cat >"$WORK/bin/dpkg-query" <<'SH'
#!/bin/sh
exit 1
SH
cat >"$WORK/bin/id" <<'SH'
#!/bin/sh
echo "$STAND_IN_UID"
SH
cat >"$WORK/bin/sudo" <<'SH'
#!/bin/sh
[ "$1" = -n ] && exit 0
exec env -i PATH="$PATH" LOG="$LOG" "$@"
SH
cat >"$WORK/bin/apt-get" <<'SH'
#!/bin/sh
echo "DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-} $*" >>"$LOG"
SH
chmod +x "$WORK/bin/"*

# The Debian package of each tool the end-to-end scripts look for; "-" for those of
# essential packages, which every Debian system has.
package_of() {
    case $1 in
        Xvfb) echo xvfb ;;
        xdotool) echo xdotool ;;
        xwininfo) echo x11-utils ;;
        python3) echo python3 ;;
        tmux) echo tmux ;;
        gs) echo ghostscript ;;
        cupsd | lpadmin | cupsreject) echo cups ;;
        timeout | od | awk | prlimit) echo - ;;
        *) echo "?" ;;
    esac
}
tools=$(cat "$ROOT"/tests/e2e/*.sh "$ROOT"/tests/e2e/lib/*.sh "$ROOT"/bench/*.sh |
    sed -n 's/^ *need \([A-Za-z0-9_ -]*\).*/\1/p' | tr ' ' '\n' | sort -u)
wanted="g++ cmake make pkg-config libsdl2-dev libncurses-dev libpng-dev zlib1g-dev libcups2-dev libgtest-dev
libgmock-dev console-setup-linux"
for tool in $tools gs prlimit; do
    package=$(package_of "$tool")
    [ "$package" = "?" ] && fail "the end-to-end scripts need $tool: add its package to scripts/install-deps and here"
    [ "$package" = - ] || wanted="$wanted $package"
done

for uid in 0 1000; do
    LOG=$WORK/apt-$uid.log
    env PATH="$WORK/bin:$PATH" STAND_IN_UID=$uid LOG="$LOG" sh "$ROOT/scripts/install-deps" >"$WORK/out" 2>&1 ||
        fail "uid $uid: install-deps failed: $(cat "$WORK/out")"
    [ "$(sed -n 1p "$LOG")" = "DEBIAN_FRONTEND=noninteractive update -q" ] ||
        fail "uid $uid: the package lists are not refreshed first, without questions: $(cat "$LOG")"
    install=$(sed -n 2p "$LOG")
    case $install in
        "DEBIAN_FRONTEND=noninteractive install -y "*) ;;
        *) fail "uid $uid: the packages are not installed without questions: $install" ;;
    esac
    for package in $wanted; do
        case " $install " in
            *" $package "*) ;;
            *) fail "uid $uid: $package is not installed: $install" ;;
        esac
    done
    echo "ok: uid $uid"
done
echo "PASS: install-deps"

# scripts/install-deps on a machine that lacks every package, with stand-ins for
# dpkg-query, id, sudo and apt-get that only record what they are asked: as root, and as
# a user with sudo (which clears the environment), it refreshes the package lists, then
# installs without questions what the build needs, and with --tests also every package
# that the tests need, among them the package of each tool that an end-to-end script
# needs. Without --tests it asks for none of the tests' packages, and what it asks for
# is what debian/control's Build-Depends name.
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
        xwininfo | xprop) echo x11-utils ;;
        python3) echo python3 ;;
        qpdf) echo qpdf ;;
        pdftotext | pdftoppm | pdfimages | pdfinfo) echo poppler-utils ;;
        chromium) echo chromium ;;
        chromedriver) echo chromium-driver ;;
        haproxy) echo haproxy ;;
        wrk) echo wrk ;;
        nginx) echo nginx ;;
        curl) echo curl ;;
        openssl) echo openssl ;;
        tmux) echo tmux ;;
        gs) echo ghostscript ;;
        cupsd | lpadmin | cupsreject) echo cups ;;
        cmake) echo cmake ;;
        readelf) echo binutils ;;
        groff) echo groff-base ;;
        desktop-file-validate) echo desktop-file-utils ;;
        lintian) echo lintian ;;
        strace) echo strace ;;
        dh) echo debhelper ;;
        dpkg-buildpackage | dpkg-parsechangelog) echo dpkg-dev ;;
        debootstrap) echo debootstrap ;;
        git) echo git ;;
        timeout | od | awk | cmp | prlimit | setpriv | bash | tar | dpkg-deb | chroot | mount | umount) echo - ;;
        *) echo "?" ;;
    esac
}
tools=$(cat "$ROOT"/tests/e2e/*.sh "$ROOT"/tests/e2e/lib/*.sh "$ROOT"/bench/*.sh |
    sed -n 's/^ *need \([A-Za-z0-9_ -]*\).*/\1/p' | tr ' ' '\n' | sort -u)
build="g++ cmake make pkg-config binutils libsdl2-dev libx11-dev libncurses-dev libpng-dev zlib1g-dev libcli11-dev libcups2-dev
libcairo2-dev libharfbuzz-dev fonts-urw-base35 console-setup-linux liblcms2-dev libgs-common libboost1.81-dev libzip-dev gettext"
# The readers that the tests render and check the PDF, SVG and PNG files in.
tests="libgtest-dev libgmock-dev bash-completion poppler-utils librsvg2-bin qpdf chromium python3-selenium"
for tool in $tools gs prlimit; do
    package=$(package_of "$tool")
    [ "$package" = "?" ] && fail "the end-to-end scripts need $tool: add its package to scripts/install-deps and here"
    [ "$package" = - ] || tests="$tests $package"
done

# run_install_deps UID ARGUMENT...: the packages that install-deps asks apt to install.
run_install_deps() {
    uid=$1
    shift
    LOG=$WORK/apt-$uid.log
    rm -f "$LOG"
    env PATH="$WORK/bin:$PATH" STAND_IN_UID=$uid LOG="$LOG" sh "$ROOT/scripts/install-deps" "$@" >"$WORK/out" 2>&1 ||
        fail "uid $uid: install-deps $* failed: $(cat "$WORK/out")"
    [ "$(sed -n 1p "$LOG")" = "DEBIAN_FRONTEND=noninteractive update -q" ] ||
        fail "uid $uid: the package lists are not refreshed first, without questions: $(cat "$LOG")"
    install=$(sed -n 2p "$LOG")
    case $install in
        "DEBIAN_FRONTEND=noninteractive install -y "*) ;;
        *) fail "uid $uid: the packages are not installed without questions: $install" ;;
    esac
    echo "$install" | sed 's/.*--no-install-recommends//'
}

# has LIST PACKAGE: the list of words holds the package.
has() {
    case " $(echo $1) " in
        *" $2 "*) return 0 ;;
        *) return 1 ;;
    esac
}

for uid in 0 1000; do
    installed=$(run_install_deps $uid --tests)
    for package in $build $tests debhelper; do
        has "$installed" "$package" || fail "uid $uid: install-deps --tests does not install $package: $installed"
    done
    echo "ok: uid $uid"
done

installed=$(run_install_deps 0)
for package in $build; do
    has "$installed" "$package" || fail "install-deps does not install $package: $installed"
done
for package in $tests debhelper; do
    has "$build" "$package" && continue
    has "$installed" "$package" && fail "install-deps without --tests installs $package of the tests"
done
# Building the Debian package: its Build-Depends, and dpkg-buildpackage's build-essential
# in place of the compiler, make and binutils.
build_depends=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' "$ROOT/debian/control" | sed '$d' |
    sed 's/^Build-Depends://' | tr ',' '\n' | sed 's/(.*)//; s/ //g' | grep -v '^debhelper-compat$' | grep -v '^$')
expected=$(for p in $installed; do echo "$p"; done | grep -vx -e g++ -e make -e binutils | sort)
[ "$(echo "$build_depends" | sort)" = "$expected" ] ||
    fail "debian/control's Build-Depends are not what install-deps installs:
$build_depends
and
$expected"
installed=$(run_install_deps 0 --deb)
for package in build-essential debhelper dpkg-dev; do
    has "$installed" "$package" || fail "install-deps --deb does not install $package: $installed"
done
env PATH="$WORK/bin:$PATH" STAND_IN_UID=0 LOG="$WORK/bad.log" sh "$ROOT/scripts/install-deps" --nonsense >/dev/null 2>&1
[ $? = 2 ] || fail "install-deps --nonsense does not end with status 2"
echo "PASS: install-deps"

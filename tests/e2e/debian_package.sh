# `make deb` (scripts/make-deb): a package, built without the tests, that lintian passes
# without an error, that carries a copyright file and a changelog, and whose Depends name
# the package of every library the binary and its modules link. As root it is also installed into a
# private root with a private copy of the package database (so that its dependencies are
# checked against the packages of this machine, and nothing of the machine is touched):
# the program runs, its man page shows, and removing the package leaves nothing behind.
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"

ROOT=$(cd "$E2E_LIB/../../.." && pwd)
need dpkg-buildpackage dh dpkg-deb dpkg-parsechangelog lintian readelf tar
make_work_folder

# Four compilers at a low priority, so that the tests running beside it keep their pace.
JOBS=4 nice -n 10 "$ROOT/scripts/make-deb" "$WORK/out" >"$WORK/build.log" 2>&1 ||
    fail "make-deb failed: $(tail -n 20 "$WORK/build.log")"
# The package is built as `make run` builds: the program alone, without the tests, the
# benchmarks or GoogleTest.
grep -E 'zek-tests|zek-bench|GTest|gtest' "$WORK/build.log" >"$WORK/tests_built" &&
    fail "the program alone is not built without the tests: $(head -n 3 "$WORK/tests_built")"
version=$(dpkg-parsechangelog -l "$ROOT/debian/changelog" -S Version)
DEB=$(ls "$WORK"/out/zek-logo_"$version"_*.deb 2>/dev/null)
[ -f "$DEB" ] || fail "no zek-logo_${version}_*.deb in the output folder: $(ls "$WORK/out")"

lintian --fail-on warning "$DEB" >"$WORK/lintian.log" 2>&1 || fail "lintian: $(grep -v '^running with root' "$WORK/lintian.log")"
echo "ok: lintian"

dpkg-deb -c "$DEB" | awk '{ print $NF }' >"$WORK/contents"
for file in ./usr/bin/zek-logo ./usr/share/man/man1/zek-logo.1.gz ./usr/share/applications/zek-logo.desktop \
    ./usr/share/bash-completion/completions/zek-logo \
    ./usr/share/icons/hicolor/scalable/apps/zek-logo.svg ./usr/share/icons/hicolor/48x48/apps/zek-logo.png \
    ./usr/share/icons/hicolor/128x128/apps/zek-logo.png ./usr/share/icons/hicolor/256x256/apps/zek-logo.png \
    ./usr/share/doc/zek-logo/copyright ./usr/share/doc/zek-logo/changelog.gz ./usr/lib/systemd/system/zek-logo.service; do
    grep -qxF "$file" "$WORK/contents" || fail "the package lacks $file"
done
echo "ok: the contents"

# The copyright file is machine-readable, puts every file under the Expat licence, and
# holds the licence's text as LICENSE does.
copyright=$ROOT/debian/copyright
head -n 1 "$copyright" | grep -qxF "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
    fail "debian/copyright is not in the machine-readable format"
awk '/^Files: \*$/ { files = 1 } files && /^License:/ { print; exit }' "$copyright" | grep -qxF "License: Expat" ||
    fail "debian/copyright does not put every file under the Expat licence"
awk '/^License: Expat$/ { n = NR } { line[NR] = $0 } END { for (i = n + 1; i <= NR; i++) print line[i] }' "$copyright" |
    sed 's/^ //; s/^\.$//' >"$WORK/copyright_text"
sed -n '/^Permission is hereby granted/,$p' "$ROOT/LICENSE" | cmp -s - "$WORK/copyright_text" ||
    fail "the licence text of debian/copyright is not that of LICENSE"
echo "ok: the licence"

mkdir "$WORK/unpacked"
dpkg-deb -x "$DEB" "$WORK/unpacked"
depends=$(dpkg-deb -f "$DEB" Depends)
# The program and its modules; the libraries that it loads when first needed (libcups for
# a print server, HarfBuzz's subsetter for a PDF, LittleCMS for a profile, fontconfig for
# a font not where Debian puts it) are named by hand.
for module in window terminal vector cairo print-file serve; do
  [ -f "$WORK/unpacked/usr/lib/zek-logo/zek-logo-$module.so" ] || fail "the package has no module zek-logo-$module.so"
done
for loaded in libcups2 libharfbuzz-subset0 liblcms2-2 libfontconfig1; do
  case ", $depends," in *", $loaded"*) ;; *) fail "Depends names no $loaded: $depends" ;; esac
done
for library in $(for elf in "$WORK/unpacked/usr/bin/zek-logo" "$WORK/unpacked"/usr/lib/zek-logo/*.so; do
    readelf -d "$elf" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; done | sort -u); do
    path=$(ldconfig -p | awk -v lib="$library" '$1 == lib { print $NF; exit }')
    [ -n "$path" ] || fail "the binary links $library, which this machine does not have"
    package=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | sed -n '1s/:.*//p')
    [ -n "$package" ] || package=$(dpkg -S "$path" 2>/dev/null | sed -n '1s/:.*//p')
    [ -n "$package" ] || fail "no package of this machine holds $library ($path)"
    case ", $depends," in
        *", $package "* | *", $package,"*) ;;
        *) fail "the binary links $library of $package, but Depends is: $depends" ;;
    esac
done
echo "ok: Depends: $depends"

[ "$(id -u)" = 0 ] || {
    echo "PASS: Debian package (not root: not installed)"
    exit 0
}
INST=$WORK/root
ADMIN=$WORK/dpkg
mkdir -p "$INST" "$ADMIN/info" "$ADMIN/updates" "$ADMIN/triggers"
cp /var/lib/dpkg/status "$ADMIN/status"
private_dpkg() {
    dpkg --admindir="$ADMIN" --instdir="$INST" --log="$WORK/dpkg.log" "$@" >"$WORK/dpkg.out" 2>&1 ||
        fail "dpkg $*: $(grep -v 'files list file for package' "$WORK/dpkg.out" | tail -n 10)"
}
private_dpkg -i "$DEB"
mkdir "$WORK/empty"
(cd "$WORK/empty" && "$INST/usr/bin/zek-logo" make >"$WORK/make.out" 2>&1) ||
    fail "the installed program's make failed: $(cat "$WORK/make.out")"
[ -s "$WORK/empty/ZEK-LOGO.PS" ] && [ -s "$WORK/empty/ZEK-LOGO.EPS" ] || fail "the installed program made no files"
[ "$("$INST/usr/bin/zek-logo" --version)" = "zek-logo $version" ] || fail "the program's version is not $version"
if command -v man >/dev/null 2>&1; then
    man --manpath="$INST/usr/share/man" -P cat zek-logo 2>&1 | grep -q 'ZEK-LOGO.EPS' ||
        fail "man zek-logo does not show the man page"
fi
echo "ok: installed"
private_dpkg -r zek-logo
left=$(find "$INST" ! -type d)
[ -z "$left" ] || fail "after dpkg -r, these files are left: $left"
echo "PASS: Debian package"

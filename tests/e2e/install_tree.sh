# `make install DESTDIR=... PREFIX=/usr` (the same cmake --install of the build folder):
# the exact tree of files, a stripped binary that works from there, a man page that
# groff takes without a warning and that names every option the program's help names, a
# desktop entry that validates, bash completion of the commands and their words; then
# the uninstall script removes exactly what was installed.
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"

BIN=$(absolute "$1")
BUILD=$(dirname "$BIN")
ROOT=$(cd "$E2E_LIB/../../.." && pwd)
need cmake groff desktop-file-validate readelf bash
[ -f "$BUILD/cmake_install.cmake" ] || skip "$BUILD is not a CMake build folder"
completion_lib=/usr/share/bash-completion/bash_completion
[ -f "$completion_lib" ] || skip "bash-completion is not installed"
make_work_folder

# png_size FILE: WIDTHxHEIGHT from the PNG's IHDR chunk.
png_size() {
    od -An -tu1 -j 16 -N 8 "$1" |
        awk '{ print (($1 * 256 + $2) * 256 + $3) * 256 + $4 "x" (($5 * 256 + $6) * 256 + $7) * 256 + $8 }'
}

# The install writes the build folder's manifest, which a real install may have left for
# `make uninstall`; it is put back afterwards.
MANIFEST=$BUILD/install_manifest.txt
if [ -f "$MANIFEST" ]; then
    cp -p "$MANIFEST" "$WORK/saved_manifest"
    at_exit "mv '$WORK/saved_manifest' '$MANIFEST'"
else
    at_exit "rm -f '$MANIFEST'"
fi

DEST=$WORK/dest
# A file of another program in the same folders, which neither step may touch.
mkdir -p "$DEST/usr/share/applications"
echo other >"$DEST/usr/share/applications/other.desktop"
DESTDIR=$DEST cmake --install "$BUILD" --prefix /usr --strip >"$WORK/install.log" 2>&1 ||
    fail "cmake --install failed: $(tail -n 5 "$WORK/install.log")"
mv "$MANIFEST" "$WORK/manifest"

expected="usr/bin/zek-logo
usr/lib/systemd/system/zek-logo.service
usr/lib/zek-logo/zek-logo-cairo.so
usr/lib/zek-logo/zek-logo-print-file.so
usr/lib/zek-logo/zek-logo-serve.so
usr/lib/zek-logo/zek-logo-terminal.so
usr/lib/zek-logo/zek-logo-vector.so
usr/lib/zek-logo/zek-logo-window.so
usr/lib/zek-logo/zek-logo-zip.so
usr/share/applications/other.desktop
usr/share/applications/zek-logo.desktop
usr/share/bash-completion/completions/zek-logo
usr/share/icons/hicolor/128x128/apps/zek-logo.png
usr/share/icons/hicolor/256x256/apps/zek-logo.png
usr/share/icons/hicolor/48x48/apps/zek-logo.png
usr/share/icons/hicolor/scalable/apps/zek-logo.svg
usr/share/man/man1/zek-logo.1"
tree=$(cd "$DEST" && find . ! -type d | sed 's|^\./||' | sort)
[ "$tree" = "$expected" ] || fail "the installed tree is
$tree
and not
$expected"
listed=$(sed 's|^/||' "$WORK/manifest" | sort)
[ "$listed" = "$(echo "$expected" | grep -v other.desktop)" ] || fail "the manifest lists
$listed"
echo "ok: the tree"

PROGRAM=$DEST/usr/bin/zek-logo
readelf -S "$PROGRAM" | grep -q '\.symtab' && fail "the installed binary is not stripped"
mkdir "$WORK/empty" "$WORK/reference"
# Every file, the PDF, SVG, PNG and print file from the modules under lib/zek-logo.
all=--format=ps,eps,pdf,svg,png,pdfx
(cd "$WORK/empty" && SOURCE_DATE_EPOCH=0 "$PROGRAM" make $all >"$WORK/make.out" 2>&1) ||
    fail "the installed program's make failed: $(cat "$WORK/make.out")"
(cd "$WORK/reference" && SOURCE_DATE_EPOCH=0 "$BIN" make $all >/dev/null 2>&1) || fail "the built program's make failed"
for file in ZEK-LOGO.PS ZEK-LOGO.EPS ZEK-LOGO.PDF ZEK-LOGO.SVG ZEK-LOGO.PNG ZEK-LOGO-CMYK.PDF; do
    cmp -s "$WORK/empty/$file" "$WORK/reference/$file" ||
        fail "the installed program's $file differs from the built program's"
done
echo "ok: the stripped binary and its modules make every file"

# The interactive back ends come from their module under lib/zek-logo: without a
# terminal, the terminal's own refusal shows that the module was loaded.
"$PROGRAM" --text </dev/null >"$WORK/text.out" 2>&1 && fail "--text without a terminal started"
grep -q "needs a terminal" "$WORK/text.out" || fail "the installed program's back ends: $(cat "$WORK/text.out")"
echo "ok: the installed program loads its back ends' module"

MAN=$DEST/usr/share/man/man1/zek-logo.1
groff -man -ww -z "$MAN" >"$WORK/groff.log" 2>&1
[ -s "$WORK/groff.log" ] && fail "groff -man -ww warns on the man page: $(head -n 5 "$WORK/groff.log")"
version=$("$PROGRAM" --version | awk '{ print $2 }')
grep -q "^\.TH .*\"zek\\\\-logo $version\"" "$MAN" || fail "the man page is not of version $version"
# Every option that the help texts name is documented.
options_in() { grep -oE -- '(^|[^a-zA-Z0-9-])-{1,2}[a-zA-Z][a-zA-Z-]*' | sed 's/^[^-]*//' | sort -u; }
make_options=$("$PROGRAM" make --help | options_in)
serve_options=$("$PROGRAM" serve --help | options_in)
kit_options=$("$PROGRAM" kit --help | options_in)
program_options=$("$PROGRAM" --help | options_in | grep -vxF -e "$make_options" -e "$serve_options" -e "$kit_options"
    printf '%s\n' -h --help)
[ -n "$make_options" ] && [ -n "$serve_options" ] && [ -n "$kit_options" ] && [ -n "$program_options" ] ||
    fail "the help names no options"
for option in $make_options $serve_options $kit_options $program_options; do
    sed 's/\\-/-/g' "$MAN" | grep -q -- "$option\\b" || fail "the man page does not document $option"
done
for section in NAME SYNOPSIS DESCRIPTION COMMANDS OPTIONS ENVIRONMENT FILES '"EXIT STATUS"' EXAMPLES; do
    grep -q "^\.SH $section\$" "$MAN" || fail "the man page has no $section section"
done
# The program's own variables, as its sources read them, and those of the libraries.
own_variables=$(grep -rhoE --include='*.cpp' --include='*.h' --exclude-dir=tests --exclude-dir=bench \
    --exclude-dir='build*' '"ZEK_LOGO_[A-Z0-9_]+"' "$ROOT" | tr -d '"' | sort -u)
[ -n "$own_variables" ] || fail "no ZEK_LOGO_ variable found in the sources"
for variable in $own_variables CUPS_SERVER SOURCE_DATE_EPOCH SDL_VIDEODRIVER; do
    grep -q "^\.B $variable\$" "$MAN" || fail "the man page's ENVIRONMENT lacks $variable"
done
# The sizes that the man page gives the screenshots of the two screens are theirs.
for screen in graphics text; do
    "$PROGRAM" --headless=$screen --screenshot="$WORK/$screen.png" >/dev/null 2>&1
    [ $? -eq 3 ] || fail "the headless run on the $screen screen did not end with its key script"
    size=$(png_size "$WORK/$screen.png")
    grep -A3 -- '-screenshot=' "$MAN" | grep -qF "${size%x*} \\(mu ${size#*x} for" ||
        fail "the man page does not give the $screen screen's screenshot as $size"
done
echo "ok: the man page"

DESKTOP=$DEST/usr/share/applications/zek-logo.desktop
desktop-file-validate "$DESKTOP" >"$WORK/desktop.log" 2>&1 || fail "desktop-file-validate: $(cat "$WORK/desktop.log")"
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$DESKTOP")
[ -x "$DEST/usr/bin/$exec_program" ] || fail "the desktop entry starts $exec_program, which is not installed"
# It makes all five files, with arguments that the program takes.
exec_args=$(sed -n 's/^Exec=[^ ]* //p' "$DESKTOP")
[ "$exec_args" = "--format=ps,eps,pdf,svg,png" ] || fail "the desktop entry starts the program with \"$exec_args\""
# shellcheck disable=SC2086
(cd "$WORK" && "$DEST/usr/bin/$exec_program" $exec_args --headless=text --keys=4 >/dev/null 2>&1) ||
    fail "the program refuses the desktop entry's arguments"
icon=$(sed -n 's/^Icon=//p' "$DESKTOP")
ICONS=$DEST/usr/share/icons/hicolor
for size in 48 128 256; do
    png=$ICONS/${size}x$size/apps/$icon.png
    [ -f "$png" ] || fail "the desktop entry's icon $icon has no ${size}x$size picture"
    # The PNG signature, then the IHDR chunk with the width and the height.
    [ "$(od -An -tx1 -N 8 "$png" | tr -d ' ')" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
    dimensions=$(png_size "$png")
    [ "$dimensions" = "${size}x$size" ] || fail "$png is $dimensions, not ${size}x$size"
done
svg=$ICONS/scalable/apps/$icon.svg
grep -q '<svg[^>]* viewBox="0 0 [0-9.]* [0-9.]*"' "$svg" || fail "$svg is not an SVG picture with a viewBox"
grep -q '<text' "$svg" && fail "$svg needs a font: it holds text"
# The icon is the logo, as the program draws it into an inch square.
mkdir "$WORK/icon"
(cd "$WORK/icon" && "$PROGRAM" make --radius=1.17 --format=png --dpi=48 >/dev/null 2>&1) || fail "the program cannot draw the icon"
cmp -s "$WORK/icon/ZEK-LOGO.PNG" "$ICONS/48x48/apps/$icon.png" || fail "the 48x48 icon is not the logo the program draws"
echo "ok: the desktop entry and its icons"

COMPLETION=$DEST/usr/share/bash-completion/completions/zek-logo
# complete_words LINE: what the completion offers after LINE is typed, its words split as
# bash splits them, "=" being a word of its own.
complete_words() {
    bash -c '. "$1"; . "$2"
        line=$3
        read -r -a COMP_WORDS <<<"${line//=/ = }"
        [[ $line == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$line COMP_POINT=${#line}
        _zek_logo zek-logo "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
        echo "${COMPREPLY[*]}"' bash "$completion_lib" "$COMPLETION" "$1"
}

# What is typed | what completion offers, in a folder with files, which only the options
# that take a file may offer.
cd "$WORK" || fail "cannot enter $WORK"
while IFS='|' read -r typed offered; do
    got=$(complete_words "$typed")
    [ "$got" = "$offered" ] || fail "completing \"$typed\" offers \"$got\", not \"$offered\""
done <<'CASES'
zek-logo |make kit serve help
zek-logo help |make kit serve
zek-logo make --colors |bw colour black white reversed
zek-logo --head|--headless=
zek-logo --headless=|graphics text
zek-logo make --no|--no-files
zek-logo make --colours=|bw colour black white reversed
zek-logo make --background=|transparent white black
zek-logo make --pixels=|
zek-logo make --colours=c|colour
zek-logo make --language=|1 2 en nb
zek-logo make --radius=|
zek-logo --keys=|
zek-logo make --format=|ps eps pdf svg png pdfx ico
zek-logo make --format=e|eps
zek-logo make --format=ps,p|ps,pdf ps,png ps,pdfx
zek-logo make --format=PS,eps,|PS,eps,pdf PS,eps,svg PS,eps,png PS,eps,pdfx PS,eps,ico
zek-logo make --text|
zek-logo make --out|--output-dir=
zek-logo --out|--output-dir=
zek-logo --form|--format=
zek-logo --format=s|svg
zek-logo make --dpi=|
zek-logo serve --max|--max-dpi= --max-connections=
zek-logo serve --listen=|
zek-logo serve --format|
CASES
# A format completed in the list leaves no space after it, so that the list goes on in the
# same word.
spacing=$(bash -c '. "$1"; . "$2"
    compopt() { [ "$*" = "-o nospace" ] && echo nospace; }
    COMP_WORDS=(zek-logo make --format = ps,sv) COMP_CWORD=4 COMP_LINE="zek-logo make --format=ps,sv" COMP_POINT=28
    _zek_logo zek-logo ps,sv = 2>/dev/null' bash "$completion_lib" "$COMPLETION")
[ "$spacing" = nospace ] || fail "completing a format of --format= puts a space after it"
# And after "-", every option of the help.
offers_all() {
    offered=" $(complete_words "$1") "
    for option in $2; do
        case $offered in
            *" $option "* | *" $option= "*) ;;
            *) fail "completing \"$1\" does not offer $option: $offered" ;;
        esac
    done
}
offers_all "zek-logo -" "$program_options"
offers_all "zek-logo make -" "$make_options"
offers_all "zek-logo serve -" "$serve_options"
offers_all "zek-logo kit -" "$kit_options"
echo "ok: the bash completion"

DESTDIR=$DEST cmake -DMANIFEST="$WORK/manifest" -P "$ROOT/packaging/uninstall.cmake" >"$WORK/uninstall.log" 2>&1 ||
    fail "uninstall failed: $(cat "$WORK/uninstall.log")"
left=$(cd "$DEST" && find . ! -type d | sed 's|^\./||')
[ "$left" = usr/share/applications/other.desktop ] || fail "after uninstall, these files are left: $left"
echo "PASS: install tree"

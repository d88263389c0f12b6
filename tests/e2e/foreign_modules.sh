# A module that does not belong to this build of the program is refused before anything
# of it runs but its entry: another build's (its build identity changed in a copy), one
# of no build at all (a shared object without the entry), or another module under its
# name. The refusal is one line, status 1, and no file is touched; the window's refusal
# does not fall back to the terminal, which would hide a broken install. No module holds
# a copy of the files layer, whose signal-time state the program alone may keep.
E2E_LIB=$(dirname "$0")/lib
. "$E2E_LIB/common.sh"
bin=$(absolute "$1")
modules=$(dirname "$bin")
make_work_folder
cp "$bin" "$WORK/zek-logo" || fail "cannot copy the program"
program=$WORK/zek-logo
mkdir "$WORK/files"
cd "$WORK/files" || exit 1

# The build identity that a module carries, as its entry gives it.
identity=$(LC_ALL=C grep -aoE 'zek-logo [0-9]+\.[0-9]+\.[0-9]+ [ -~]*[0-9a-f]{24}' "$modules/zek-logo-cairo.so" | head -n 1)
[ -n "$identity" ] || fail "no build identity in zek-logo-cairo.so"
last=$(printf '%s' "$identity" | tail -c 1)
other=$(printf '%s' "$identity" | sed 's/.$//')$([ "$last" = 0 ] && echo 1 || echo 0)

# foreign MODULE: a copy of MODULE beside the program, of another build.
foreign() {
  perl -0777 -pe "s/\\Q$identity\\E/$other/g" "$modules/$1" >"$WORK/$1" || fail "cannot patch $1"
  LC_ALL=C grep -qaF "$other" "$WORK/$1" || fail "$1 kept its identity"
}

# refused STATUS LINE COMMAND...: the command ends with STATUS, says LINE alone and
# writes nothing.
refused() {
  status=$1 line=$2
  shift 2
  "$program" "$@" </dev/null >/dev/null 2>"$WORK/err"
  got=$?
  [ $got -eq "$status" ] && [ "$(cat "$WORK/err")" = "$line" ] || fail "$*: status $got, said: $(cat "$WORK/err")"
  [ -z "$(ls -A)" ] || fail "$* left $(ls -A)"
}

another_build() {
  echo "zek-logo: the module $1 belongs to another build of zek-logo; reinstall it"
}

foreign zek-logo-vector.so
refused 1 "$(another_build zek-logo-vector.so)" make --format=pdf
refused 1 "$(another_build zek-logo-vector.so)" make --format=ps,eps,svg
cp "$modules/zek-logo-vector.so" "$WORK/"
foreign zek-logo-cairo.so
refused 1 "$(another_build zek-logo-cairo.so)" make --format=png
refused 1 "$(another_build zek-logo-cairo.so)" make --format=ps,eps,png
cp "$modules/zek-logo-cairo.so" "$WORK/"
foreign zek-logo-print-file.so
refused 1 "$(another_build zek-logo-print-file.so)" make --format=pdfx
foreign zek-logo-serve.so
refused 1 "$(another_build zek-logo-serve.so)" serve --listen=127.0.0.1:0
foreign zek-logo-window.so
DISPLAY=:99 refused 1 "$(another_build zek-logo-window.so)"
# The terminal's module is loaded in a terminal only (script's).
if command -v script >/dev/null 2>&1; then
  foreign zek-logo-terminal.so
  script -qec "'$program' --text" /dev/null </dev/null >"$WORK/err" 2>&1 && fail "--text ran with another build's module"
  [ "$(tr -d '\r' <"$WORK/err")" = "$(another_build zek-logo-terminal.so)" ] ||
    fail "--text with another build's module said: $(cat "$WORK/err")"
fi
echo "ok: modules of another build"

# A shared object that is no module of this program, and one module under another's name.
rm -f "$WORK"/zek-logo-*.so
library=$(ldd "$modules/zek-logo-cairo.so" | awk '$1 ~ /^libz\.so/ { print $3 }')
if [ -f "$library" ]; then
  cp "$library" "$WORK/zek-logo-cairo.so"
  refused 1 "$(another_build zek-logo-cairo.so)" make --format=png
fi
cp "$modules/zek-logo-serve.so" "$WORK/zek-logo-cairo.so"
refused 1 "zek-logo: cannot load the module $WORK/zek-logo-cairo.so: it is zek-logo-serve.so" make --format=png
echo "ok: objects that are not the module named"

if command -v nm >/dev/null 2>&1; then
  for module in "$modules"/zek-logo-*.so; do
    held=$(nm -C "$module" | grep -E 'FileReplacement|zek::replacing::' | head -n 3)
    [ -z "$held" ] || fail "$(basename "$module") holds the files layer: $held"
  done
  echo "ok: no module holds the files layer"
fi

# The program alone, without the modules that are found beside it: what needs no module
# runs as ever, and what needs a missing one stops with one line that names it, before any
# file is touched. Then each module in turn is put back beside the program.
E2E_LIB=$(dirname "$0")/lib
. "$E2E_LIB/common.sh"
bin=$(absolute "$1")
modules=$(dirname "$bin")
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
cp "$bin" "$work/zek-logo" || exit 1
program=$work/zek-logo
mkdir "$work/files"
cd "$work/files" || exit 1

# expect_missing MODULE COMMAND...: the command fails naming MODULE, and writes nothing.
expect_missing() {
  module=$1
  shift
  "$program" "$@" >"$work/out" 2>"$work/err" && fail "$* ran without $module"
  [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "module $module is missing (looked for $work/$module, " "$work/err" ||
    fail "$* without $module said: $(cat "$work/err")"
  [ -z "$(ls -A)" ] || fail "$* without $module left $(ls -A)"
}

"$program" --version >/dev/null || fail "--version needs a module"
expect_missing zek-logo-vector.so make --format=pdf
expect_missing zek-logo-vector.so make --format=ps,eps,svg
expect_missing zek-logo-cairo.so make --format=ps,eps,png
expect_missing zek-logo-print-file.so make --format=pdfx
expect_missing zek-logo-serve.so serve --listen=127.0.0.1:0
# Without the window's module, the interactive program turns to the terminal (none here).
DISPLAY=:99 "$program" </dev/null >/dev/null 2>"$work/err" && fail "the interactive program ran without a terminal"
grep -q "^zek-logo: the module zek-logo-window.so is missing (looked for .*); using the terminal$" "$work/err" &&
  grep -q "standard input/output are not a terminal" "$work/err" ||
  fail "without the window's module the interactive program said: $(cat "$work/err")"
# In a terminal (script's), without the terminal's module.
if command -v script >/dev/null 2>&1; then
  script -qec "'$program' --text" /dev/null </dev/null >"$work/err" 2>&1 && fail "--text ran without its module"
  grep -q "module zek-logo-terminal.so is missing" "$work/err" || fail "--text without its module said: $(cat "$work/err")"
fi
"$program" make >/dev/null 2>"$work/err" || fail "make of the PostScript files needs a module: $(cat "$work/err")"
[ "$(ls)" = "$(printf 'ZEK-LOGO.EPS\nZEK-LOGO.PS')" ] || fail "make wrote $(ls)"
rm -f ZEK-LOGO.*
echo "ok: without modules"

# A module cut short (an install that stopped half way) or of another kind is told, not
# mapped: the loader would end the program by SIGBUS where the file stops.
for broken in cut other; do
  case $broken in
  cut) head -c 20000 "$modules/zek-logo-cairo.so" >"$work/zek-logo-cairo.so" ;;
  other) echo "not a module" >"$work/zek-logo-cairo.so" ;;
  esac
  "$program" make --format=png >/dev/null 2>"$work/err"
  status=$?
  [ $status -eq 1 ] && [ "$(wc -l <"$work/err")" -eq 1 ] &&
    grep -q "^zek-logo: cannot load the module $work/zek-logo-cairo.so: the file is" "$work/err" ||
    fail "a module $broken: status $status, $(cat "$work/err")"
  [ -z "$(ls -A)" ] || fail "a module $broken left $(ls -A)"
done
echo "ok: broken modules"

rm -f "$work/zek-logo-cairo.so"
cp "$modules/zek-logo-vector.so" "$work/"
"$program" make --format=pdf,svg >/dev/null 2>"$work/err" || fail "with the vector module: $(cat "$work/err")"
rm -f ZEK-LOGO*
expect_missing zek-logo-cairo.so make --format=pdf,png
cp "$modules/zek-logo-cairo.so" "$work/"
expect_missing zek-logo-print-file.so make --format=pdf,pdfx
"$program" make --format=pdf,svg,png --dpi=30 >/dev/null 2>"$work/err" || fail "with the cairo module: $(cat "$work/err")"
cp "$modules/zek-logo-print-file.so" "$work/"
"$program" make --format=pdfx >/dev/null 2>"$work/err" || fail "with the print file's module: $(cat "$work/err")"
[ -s ZEK-LOGO-CMYK.PDF ] || fail "no print file"
rm -f ZEK-LOGO*
expect_missing zek-logo-zip.so kit
expect_missing zek-logo-zip.so kit --zip
echo "ok: each module where it is"

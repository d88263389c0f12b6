# Under a limit on memory (ulimit -v), from enough down to too little to start: each run
# either makes its files or ends with status 1 and one line that names the file it was
# making and what failed ("Cannot write ZEK-LOGO.PNG: out of memory"), nothing else on
# standard error, and never a crash. Limits too small for the system's libraries to load
# and start (the program cannot tell its version) are passed over.
bin=$1
case $bin in
/*) ;;
*) bin=$PWD/$bin ;;
esac
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
ulimit -c 0

(ulimit -v 400000 && "$bin" --version) >/dev/null 2>&1 ||
  { echo "skipped: the program does not start within 400 MB of address space (a sanitizer build?)"; exit 77; }

failures=0
# All five files with the PNG, whose compression runs on threads, and the files made in
# memory with the preview.
for formats in ps,eps,pdf,svg,png ps,eps,pdf,svg; do
  kb=36000
  while [ $kb -le 100000 ]; do
    # Each run in a shell of its own, which tells a crash (status 139) to /dev/null.
    sh -c 'ulimit -v "$1" && "$2" make --format="$3" --radius=10 --dpi=600 --preview=p.png 2>"$4"' \
      run "$kb" "$bin" "$formats" "$work/stderr" >/dev/null 2>&1
    status=$?
    tried="$kb kB, $formats"
    kb=$((kb + 2000))
    # Where the program cannot even tell its version, the system's libraries did not load.
    sh -c 'ulimit -v "$1" && "$2" --version' check "${tried%% *}" "$bin" >/dev/null 2>&1 || continue
    [ $status -eq 0 ] && continue
    [ $status -eq 1 ] || { echo "FAIL: at $tried: status $status; $(cat "$work/stderr")"; exit 1; }
    [ "$(wc -l <"$work/stderr")" -eq 1 ] && grep -qE '^zek-logo: Cannot (write|create) [^ ]+: [^:]+$' "$work/stderr" ||
      { echo "FAIL: at $tried the failure is told as: $(cat "$work/stderr")"; exit 1; }
    failures=$((failures + 1))
  done
done
[ $failures -gt 0 ] || { echo "skipped: no limit tried here made a run fail"; exit 77; }
echo "ok: $failures runs failed, each with one line naming its file"

# Under a limit on memory (ulimit -v), from enough down to too little to start: each run
# either makes its files or ends with status 1 and one line that names the file it was
# making and what failed ("Cannot write ZEK-LOGO.PNG: out of memory"), nothing else on
# standard error, and never a crash. Limits too small for the system's libraries to load
# are passed over.
bin=$1
case $bin in
/*) ;;
*) bin=$PWD/$bin ;;
esac
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

(ulimit -v 400000 && "$bin" --version) >/dev/null 2>&1 ||
  { echo "skipped: the program does not start within 400 MB of address space (a sanitizer build?)"; exit 77; }

failures=0
kb=36000
while [ $kb -le 100000 ]; do
  (ulimit -v $kb && exec "$bin" make --format=ps,eps,pdf,svg,png --radius=10 --dpi=600 --preview=p.png) \
    >/dev/null 2>"$work/stderr"
  status=$?
  tried=$kb
  kb=$((kb + 2000))
  grep -qE "error while loading shared libraries|GnuTLS initialization" "$work/stderr" && continue
  [ $status -eq 0 ] && continue
  [ $status -eq 1 ] || { echo "FAIL: at $tried kB: status $status; $(cat "$work/stderr")"; exit 1; }
  [ "$(wc -l <"$work/stderr")" -eq 1 ] && grep -qE '^zek-logo: Cannot (write|create) [^ ]+: [^:]+$' "$work/stderr" ||
    { echo "FAIL: at $tried kB the failure is told as: $(cat "$work/stderr")"; exit 1; }
  failures=$((failures + 1))
done
[ $failures -gt 0 ] || { echo "skipped: no limit tried here made a run fail"; exit 77; }
echo "ok: $failures runs failed, each with one line naming its file"

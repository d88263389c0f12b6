# A folder the user may not write into. No temporary file can be made beside the files
# there, so ZEK-LOGO.PS and ZEK-LOGO.EPS that may be written are rewritten in place; a
# failure while the second is written puts both back as they were; without earlier
# files the run fails and leaves none. Root may write into any folder, so as root the
# runs are made as the user nobody.
bin=$1
. "$(dirname "$0")/lib/failed_runs.sh"
SOURCE_DATE_EPOCH=0
export SOURCE_DATE_EPOCH

as_user=""
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null 2>&1 || { echo "skipped: running as root without setpriv"; exit 77; }
  id nobody >/dev/null 2>&1 || { echo "skipped: running as root, and there is no user nobody"; exit 77; }
  as_user="setpriv --reuid=nobody --regid=$(id -g nobody) --clear-groups"
  chmod 755 "$work"
  # The build folder may lie where that user may not look (a home folder of mode 700), so
  # the runs use a copy of the program, and of its modules, in the work folder.
  cp "$bin" "$(dirname "$bin")"/zek-logo-*.so "$work/" || exit 1
  bin=$work/zek-logo
  $as_user "$bin" --version >/dev/null 2>&1 || { echo "skipped: the user nobody cannot run $bin"; exit 77; }
fi

# read_only_pair FOLDER: an earlier pair that the user may write, in a folder they may not.
read_only_pair() {
  make_earlier_pair "$1"
  [ -n "$as_user" ] && chown "$(id -u nobody):$(id -g nobody)" "$1/ZEK-LOGO.PS" "$1/ZEK-LOGO.EPS"
  chmod 555 "$1"
}

make_files "$work/reference"

# Rewritten in place: the same files as anywhere else, still the same files on the disk.
read_only_pair "$work/in-place"
inodes=$(ls -i "$work/in-place" | sort)
(cd "$work/in-place" && exec $as_user "$bin" --headless=text --keys="$make_keys" 2>"$work/stderr")
status=$?
[ $status -eq 3 ] || fail "in place: status $status; $(cat "$work/stderr")"
for name in ZEK-LOGO.PS ZEK-LOGO.EPS; do
  cmp -s "$work/in-place/$name" "$work/reference/$name" || fail "in place: $name is not the new one"
done
[ "$(ls -i "$work/in-place" | sort)" = "$inodes" ] || fail "in place: the folder holds other files: $(ls -iA "$work/in-place")"
[ "$(ls -A "$work/in-place" | wc -l)" -eq 2 ] || fail "in place: the folder holds $(ls -A "$work/in-place")"
echo "ok: files in a read-only folder are rewritten in place"

# A full disk while ZEK-LOGO.EPS is flushed, after ZEK-LOGO.PS was rewritten.
if command -v strace >/dev/null 2>&1 && $as_user strace -o /dev/null -e trace=none true 2>/dev/null; then
  read_only_pair "$work/late"
  mkdir -m 777 "$work/screen"
  screen_file=$work/screen/text
  run_failing "$work/late" "Cannot write ZEK-LOGO.EPS: Disk full" \
    $as_user strace -qq -o /dev/null -e trace=fsync -e inject=fsync:error=ENOSPC:when=2
  echo "ok: a failure while rewriting in place puts the earlier pair back"

  # Killed as the rewriting of a longer earlier ZEK-LOGO.PS begins (strace sends SIGKILL
  # as the file is cut): no backup can be made here, and the file is the earlier one or
  # the first part of the new one, never the new one followed by the earlier one's tail.
  read_only_pair "$work/killed"
  head -c 100000 /dev/zero | tr '\0' '%' >>"$work/killed/ZEK-LOGO.PS"
  cp "$work/killed/ZEK-LOGO.PS" "$work/earlier.ps"
  (cd "$work/killed" && exec $as_user strace -f -qq -o /dev/null -e trace=ftruncate \
    -e inject=ftruncate:signal=KILL:when=1 "$bin" --headless=text --keys="$make_keys" >/dev/null 2>&1) 2>/dev/null
  size=$(wc -c <"$work/killed/ZEK-LOGO.PS")
  cmp -s "$work/killed/ZEK-LOGO.PS" "$work/earlier.ps" ||
    { [ "$size" -le "$(wc -c <"$work/reference/ZEK-LOGO.PS")" ] &&
      cmp -s -n "$size" "$work/killed/ZEK-LOGO.PS" "$work/reference/ZEK-LOGO.PS"; } ||
    fail "killed in place: ZEK-LOGO.PS ($size bytes) is neither the earlier file nor the start of the new one"
  echo "ok: a kill while rewriting in place leaves no earlier tail"
else
  echo "strace cannot trace programs here: the failure in place was not tried"
fi

# No earlier files: nothing can be made, and nothing is left.
mkdir "$work/empty"
chmod 555 "$work/empty"
(cd "$work/empty" && exec $as_user "$bin" make >/dev/null 2>"$work/stderr")
status=$?
[ $status -eq 1 ] || fail "empty: status $status, not 1"
grep -qxF "zek-logo: Cannot create ZEK-LOGO.PS: Permission denied" "$work/stderr" ||
  fail "empty: standard error is: $(cat "$work/stderr")"
[ -z "$(ls -A "$work/empty")" ] || fail "empty: the folder holds $(ls -A "$work/empty")"
echo "ok"

# The same folder given with -o: the message names the file and the folder apart.
(cd "$work" && exec $as_user "$bin" make -o "$work/empty" >/dev/null 2>"$work/stderr")
status=$?
[ $status -eq 1 ] || fail "-o: status $status, not 1"
grep -qxF "zek-logo: Cannot create ZEK-LOGO.PS in $work/empty: Permission denied" "$work/stderr" ||
  fail "-o: standard error is: $(cat "$work/stderr")"
echo "ok: a folder given with -o is named apart"

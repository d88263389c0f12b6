# A folder on a read-only mount: the run says "Read-only file system", as the system
# does, not "Permission denied", so that the user knows to write elsewhere rather than
# to ask for a right; with earlier files there, they stay as they were. The mounts are
# made in a private mount namespace of the test's own (unshare -m), and go with it.
bin=$1
. "$(dirname "$0")/lib/failed_runs.sh"
[ "$(id -u)" -eq 0 ] || { echo "skipped: needs root to mount in a namespace of its own"; exit 77; }
command -v unshare >/dev/null 2>&1 || { echo "skipped: needs unshare"; exit 77; }
unshare -m --propagation private true 2>/dev/null || { echo "skipped: no private mount namespace may be made here"; exit 77; }

mkdir "$work/empty" "$work/earlier" "$work/ro-empty" "$work/ro-earlier"
(cd "$work/earlier" && exec "$bin" make --radius=3 >/dev/null) || fail "the earlier run failed"
cp -p "$work/earlier/ZEK-LOGO.PS" "$work/earlier.ps"

# In the namespace: an empty read-only tmpfs, and the folder of the earlier files bound
# read-only; each run's status and standard error are kept outside the mounts.
unshare -m --propagation private sh -c '
  bin=$1 work=$2
  mount -t tmpfs -o ro,size=64k zek-logo-test "$work/ro-empty" || exit 77
  mount --bind "$work/earlier" "$work/ro-earlier" && mount -o remount,bind,ro "$work/ro-earlier" || exit 77
  (cd "$work" && "$bin" make -o ro-empty >/dev/null 2>"$work/empty.err"; echo $? >"$work/empty.status")
  (cd "$work/ro-earlier" && "$bin" make --format=ps,eps,pdf >/dev/null 2>"$work/earlier.err"; echo $? >"$work/earlier.status")
' sh "$bin" "$work"
status=$?
[ $status -eq 77 ] && { echo "skipped: a read-only mount could not be made here"; exit 77; }

[ "$(cat "$work/empty.status")" = 1 ] || fail "empty: status $(cat "$work/empty.status"); $(cat "$work/empty.err")"
[ "$(cat "$work/empty.err")" = "zek-logo: Cannot create ZEK-LOGO.PS in ro-empty: Read-only file system" ] ||
  fail "empty: standard error is: $(cat "$work/empty.err")"
[ "$(cat "$work/earlier.status")" = 1 ] || fail "earlier: status $(cat "$work/earlier.status"); $(cat "$work/earlier.err")"
[ "$(cat "$work/earlier.err")" = "zek-logo: Cannot create ZEK-LOGO.PS: Read-only file system" ] ||
  fail "earlier: standard error is: $(cat "$work/earlier.err")"
cmp -s "$work/earlier/ZEK-LOGO.PS" "$work/earlier.ps" || fail "earlier: ZEK-LOGO.PS changed"
[ "$(ls -A "$work/earlier")" = "$(printf 'ZEK-LOGO.EPS\nZEK-LOGO.PS')" ] || fail "earlier: the folder holds $(ls -A "$work/earlier")"
echo "ok: a read-only mount is called so"

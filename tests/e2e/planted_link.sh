# A shared sticky folder (as /tmp is) where another user has planted symbolic links to a
# file of the user who runs the program, at every name the program used to set an
# earlier file aside under, for the next few hundred process ids, and at hidden names of
# the program's own pattern with a process id that no process has. A run there writes
# its files, or fails with its message, and the file behind the links is never touched;
# the other user's files stay theirs, however they are named. The kernel may refuse to
# follow such links itself (fs.protected_symlinks); this shows the program's own care
# either way. Runs as root, with the user nobody and a second id of no account.
bin=$1
. "$(dirname "$0")/lib/failed_runs.sh"
[ "$(id -u)" -eq 0 ] || { echo "skipped: needs root to run as two users"; exit 77; }
command -v setpriv >/dev/null 2>&1 || { echo "skipped: needs setpriv"; exit 77; }
id nobody >/dev/null 2>&1 || { echo "skipped: there is no user nobody"; exit 77; }
[ -r /proc/sys/kernel/ns_last_pid ] || { echo "skipped: the last process id cannot be read"; exit 77; }
command -v perl >/dev/null 2>&1 || { echo "skipped: needs perl"; exit 77; }
uid=$(id -u nobody)
gid=$(id -g nobody)
other=54321
as_user="setpriv --reuid=$uid --regid=$gid --clear-groups"
as_other="setpriv --reuid=$other --regid=$other --clear-groups"
chmod 755 "$work"
cp "$bin" "$(dirname "$bin")"/zek-logo-*.so "$work/" || exit 1
bin=$work/zek-logo
$as_user "$bin" --version >/dev/null 2>&1 || { echo "skipped: the user nobody cannot run $bin"; exit 77; }

mkdir -m 700 "$work/private"
printf 'mine\n' >"$work/private/precious"
chown -R "$uid:$gid" "$work/private"
mkdir -m 1777 "$work/shared"
shared=$work/shared
(cd "$shared" && exec $as_user "$bin" make --format=ps,eps,pdf,svg,png --dpi=30 >/dev/null) || fail "the earlier run failed"

# The other user's files: links at the old names and at names of the program's pattern,
# and a backup of the pattern that would put "planted" into ZEK-LOGO.PS.
# One process plants them all, so that the next process ids are still to come.
$as_other perl -e '
  my ($folder, $target) = @ARGV;
  chdir $folder or die;
  open(my $last, "<", "/proc/sys/kernel/ns_last_pid") or die;
  my $pid = <$last>;
  for my $next ($pid + 1 .. $pid + 300) {
    symlink($target, ".$_.$next.earlier") or die for map { "ZEK-LOGO.$_" } qw(PS EPS PDF SVG PNG);
  }
  symlink($target, ".zek-logo.7ffffff0.aaaaaaaaaaaa.$_") or die for qw(n e b);
  open(my $backup, ">", ".zek-logo.7ffffff1.bbbbbbbbbbbb.b") or die;
  print $backup "ZEK-LOGO.PS\0008\0planted\n";
' "$shared" "$work/private/precious" || fail "the links could not be planted"
planted=$(cd "$shared" && ls -A | grep -v '^ZEK-LOGO' | sort)

for run in 1 2; do
  (cd "$shared" && exec $as_user "$bin" make --format=ps,eps,pdf,svg,png --dpi=30 --radius=$((run + 2)) \
    >/dev/null 2>"$work/stderr")
  status=$?
  [ $status -eq 0 ] || grep -qE '^zek-logo: Cannot (write|create) ' "$work/stderr" ||
    fail "run $run: status $status; $(cat "$work/stderr")"
  [ "$(cat "$work/private/precious")" = mine ] || fail "run $run wrote into the file behind the links"
  [ "$(cd "$shared" && ls -A | grep -v '^ZEK-LOGO' | sort)" = "$planted" ] ||
    fail "run $run changed the names beside the files: $(cd "$shared" && ls -A)"
  head -c 2 "$shared/ZEK-LOGO.PS" | grep -qx '%!' || fail "run $run: ZEK-LOGO.PS is not PostScript"
done
# Links planted at the files' own names, for root's run: ZEK-LOGO.PS to a file of root's,
# ZEK-LOGO.EPS to a name that is not there. Followed, they would overwrite the one and
# make the other; the run ends before anything is written, whatever fs.protected_symlinks
# says.
echo "fs.protected_symlinks is $(cat /proc/sys/fs/protected_symlinks 2>/dev/null) here"
mkdir -m 1777 "$work/planted"
printf 'roots\n' >"$work/roots"
$as_user ln -s "$work/roots" "$work/planted/ZEK-LOGO.PS" || fail "the link could not be planted"
$as_user ln -s "$work/made-by-the-link" "$work/planted/ZEK-LOGO.EPS" || fail "the link could not be planted"
for planted in "ZEK-LOGO.PS:is a link that another user made in a shared folder" \
  "ZEK-LOGO.EPS:is another user's link to a file that is not there"; do
  name=${planted%%:*}
  (cd "$work" && exec "$bin" make -o planted >/dev/null 2>"$work/stderr")
  status=$?
  [ $status -eq 1 ] || fail "planted $name: status $status; $(cat "$work/stderr")"
  [ "$(cat "$work/stderr")" = "zek-logo: $name in planted ${planted#*:}; remove it or write elsewhere" ] ||
    fail "planted $name: standard error is: $(cat "$work/stderr")"
  [ "$(cat "$work/roots")" = roots ] || fail "planted $name: the file behind the link was written"
  [ ! -e "$work/made-by-the-link" ] || fail "planted $name: the dangling link's file was made"
  rm "$work/planted/$name"
done
[ -z "$(ls -A "$work/planted")" ] || fail "planted: the folder holds $(ls -A "$work/planted")"

# Another user's link to a folder, named with -o (or on the way to it), and another user's
# file at a file's name: make and kit end before anything is written, and neither the
# folder behind the link nor the other user's file is touched.
mkdir -m 755 "$work/roots-folder"
$as_user ln -s "$work/roots-folder" "$work/planted/out" || fail "the link could not be planted"
for run in "make -o planted/out" "make -o planted/out/." "kit -o planted/out" "kit --zip -o planted/out"; do
  (cd "$work" && exec $bin $run >/dev/null 2>"$work/stderr")
  status=$?
  [ $status -eq 1 ] || fail "$run: status $status; $(cat "$work/stderr")"
  [ "$(cat "$work/stderr")" = "zek-logo: planted/out is a link that another user made in a shared folder; remove it or write elsewhere" ] ||
    fail "$run: standard error is: $(cat "$work/stderr")"
  [ -z "$(ls -A "$work/roots-folder")" ] || fail "$run wrote into the folder behind the link: $(ls -A "$work/roots-folder")"
done
rm "$work/planted/out"
for planted in "make -o planted:ZEK-LOGO.PS:ZEK-LOGO.PS in planted" \
  "kit --zip -o planted:ZEK-LOGO-KIT.ZIP:planted/ZEK-LOGO-KIT.ZIP"; do
  run=${planted%%:*}
  rest=${planted#*:}
  name=${rest%%:*}
  $as_user sh -c 'printf "theirs\n" >"$1" && chmod 666 "$1"' sh "$work/planted/$name" || fail "the file could not be planted"
  (cd "$work" && exec $bin $run >/dev/null 2>"$work/stderr")
  status=$?
  [ $status -eq 1 ] || fail "$run over another user's $name: status $status; $(cat "$work/stderr")"
  [ "$(cat "$work/stderr")" = "zek-logo: ${rest#*:} is a file that another user made in a shared folder; remove it or write elsewhere" ] ||
    fail "$run over another user's $name: standard error is: $(cat "$work/stderr")"
  [ "$(cat "$work/planted/$name")" = theirs ] || fail "$run wrote into another user's $name"
  [ "$(stat -c %u "$work/planted/$name")" = "$uid" ] || fail "$run changed the owner of $name"
  rm "$work/planted/$name"
done
[ -z "$(ls -A "$work/planted")" ] || fail "planted: the folder holds $(ls -A "$work/planted")"

# The same for the text of a headless run's screen, which a pipe may take as well.
$as_user ln -s "$work/roots" "$work/planted/screen.txt" || fail "the link could not be planted"
(cd "$work" && exec "$bin" --headless=text --keys=4 --screen-text=planted/screen.txt >/dev/null 2>"$work/stderr")
[ "$(cat "$work/stderr")" = "zek-logo: planted/screen.txt is a link that another user made in a shared folder; remove it or write elsewhere" ] ||
  fail "planted screen text: standard error is: $(cat "$work/stderr")"
[ "$(cat "$work/roots")" = roots ] || fail "planted screen text: the file behind the link was written"
"$bin" --headless=text --keys=4 --screen-text=/dev/stdout | grep -q . || fail "the screen text no longer goes to a pipe"
echo "ok"

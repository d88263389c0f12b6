# Shared by the scripts that make a run fail while it writes its files. The including
# script sets `bin` to the program. Gives a work folder (removed at the end), an earlier
# pair of files to put in the way, and the run that must fail without touching them.

case $bin in
/*) ;;
*) bin=$PWD/$bin ;;
esac
work=$(mktemp -d) || exit 1
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
make_keys='11<Enter>2<Enter>5<Enter>10.5<Enter>10<Enter>Y'

fail() {
  echo "FAIL: $*"
  exit 1
}

# make_files FOLDER: the files of a normal run, left at the completion's key wait.
make_files() {
  mkdir -p "$1"
  (cd "$1" && exec "$bin" --headless=text --keys="$make_keys" 2>/dev/null)
  [ $? -eq 3 ] || fail "a normal run in $1 did not end at the key wait"
}

# make_earlier_pair FOLDER: a pair from an earlier run with another radius, its
# PostScript file marked so that it differs from any new one; copies kept in the work
# folder for comparing.
make_earlier_pair() {
  mkdir -p "$1"
  (cd "$1" && exec "$bin" --headless=text --keys='11<Enter>1<Enter>4<Enter>10.5<Enter>10<Enter>Y' 2>/dev/null)
  [ $? -eq 3 ] || fail "the earlier run in $1 did not end at the key wait"
  printf '%% made earlier\r\n' >>"$1/ZEK-LOGO.PS"
  cp "$1/ZEK-LOGO.PS" "$work/earlier.ps" && cp "$1/ZEK-LOGO.EPS" "$work/earlier.eps" || fail "cannot copy the pair"
}

# run_failing FOLDER MESSAGE [COMMAND PREFIX...]: a run in FOLDER that makes the files
# must end with MESSAGE, "Hit any key to return to system" and status 1, and leave the
# earlier pair as it was, with no other file beside it. The screen text goes to a pipe,
# which no file-size limit applies to, or to the file $screen_file when that is set (a
# run as another user may not open the pipe).
run_failing() {
  folder=$1 message=$2
  shift 2
  screen=$(cd "$folder" && exec "$@" "$bin" --headless=text --keys="$make_keys" \
    --screen-text="${screen_file:-/dev/stdout}" 2>"$work/stderr")
  status=$?
  [ -n "${screen_file:-}" ] && screen=$(cat "$screen_file")
  [ $status -eq 1 ] || fail "$folder: status $status, not 1; $(cat "$work/stderr")"
  grep -qxF "zek-logo: $message" "$work/stderr" || fail "$folder: standard error is: $(cat "$work/stderr")"
  printf '%s\n' "$screen" | grep -qF "$message" || fail "$folder: the screen lacks \"$message\""
  printf '%s\n' "$screen" | grep -qF "Hit any key to return to system" || fail "$folder: no \"Hit any key\" line"
  cmp -s "$folder/ZEK-LOGO.PS" "$work/earlier.ps" || fail "$folder: the earlier ZEK-LOGO.PS was changed"
  cmp -s "$folder/ZEK-LOGO.EPS" "$work/earlier.eps" || fail "$folder: the earlier ZEK-LOGO.EPS was changed"
  left=$(cd "$folder" && LC_ALL=C ls -A | tr '\n' ' ')
  [ "$left" = "ZEK-LOGO.EPS ZEK-LOGO.PS " ] || fail "$folder holds: $left"
}

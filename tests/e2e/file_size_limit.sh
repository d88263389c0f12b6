# A full disk, imitated by a limit on the size of the files the program writes: the run
# ends with the failure, and the pair of files made earlier stays as it was, whichever
# of the two new files fails.
bin=$1
if ! command -v prlimit >/dev/null 2>&1; then
  echo "skipped: prlimit (util-linux) is not installed"
  exit 77
fi
. "$(dirname "$0")/lib/failed_runs.sh"

make_files "$work/reference"
ps_size=$(wc -c <"$work/reference/ZEK-LOGO.PS")
eps_size=$(wc -c <"$work/reference/ZEK-LOGO.EPS")
[ "$eps_size" -gt "$ps_size" ] || fail "the EPS file ($eps_size bytes) is not longer than the PS file ($ps_size)"

# One byte short of the PostScript file: it fails before anything is replaced.
make_earlier_pair "$work/ps"
run_failing "$work/ps" "Cannot write ZEK-LOGO.PS: Disk full" prlimit --fsize=$((ps_size - 1))

# Room for the PostScript file but not for the EPS file, which is made after the new
# ZEK-LOGO.PS was written beside the earlier one: the earlier ZEK-LOGO.PS must stay.
make_earlier_pair "$work/eps"
run_failing "$work/eps" "Cannot write ZEK-LOGO.EPS: Disk full" prlimit --fsize="$ps_size"
echo "ok"

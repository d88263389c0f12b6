# A folder the program may not write into: the run ends with the failure, and the pair
# of files made earlier stays as it was.
bin=$1
if [ "$(id -u)" -eq 0 ]; then
  echo "skipped: running as root, which may write into a read-only folder"
  exit 77
fi
. "$(dirname "$0")/lib/failed_runs.sh"

make_earlier_pair "$work/folder"
chmod a-w "$work/folder"
run_failing "$work/folder" "Cannot create ZEK-LOGO.PS: Permission denied"
echo "ok"

# Shared by the shell benchmarks. The including script sets `runs_default` and is called
# as `SCRIPT [PROGRAM [RUNS]]`; this gives `bin` (an absolute path to the built program),
# `runs`, a work folder that is removed at the end and the current folder, and mean_ms.
set -eu

bin=${1:-build/zek-logo}
runs=${2:-$runs_default}
case $bin in
/*) ;;
*) bin=$PWD/$bin ;;
esac
[ -x "$bin" ] || { echo "no program at $bin (build it first)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# mean_ms COMMAND [ACCEPTED_STATUS]: mean milliseconds of one run of the command (split on
# blanks), the runs one after another timed as a whole, so that the timing adds nothing to
# each run. A status other than 0 or ACCEPTED_STATUS stops the benchmark.
mean_ms() {
  start=$(date +%s%N)
  i=0
  while [ "$i" -lt "$runs" ]; do
    $1 >/dev/null 2>&1 || [ $? -eq "${2:-0}" ] || { echo "failed: $1" >&2; exit 1; }
    i=$((i + 1))
  done
  end=$(date +%s%N)
  awk -v ns=$((end - start)) -v n="$runs" 'BEGIN { printf "%.2f", ns / n / 1e6 }'
}

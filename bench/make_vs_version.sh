#!/bin/sh
# Compares the whole process of `zek-logo make` with that of `zek-logo --version`, which
# only starts and ends: the mean wall time over repeated runs and the peak memory of one
# run. Not a test: it prints its figures and judges none.
#
#   bench/make_vs_version.sh [PROGRAM [RUNS]]     (default build/zek-logo, 100 runs)
#
# Peak memory comes from /usr/bin/time -v when it is there, else from a tiny wrapper that
# reads getrusage of its child. hyperfine, when installed, times the same commands too.
runs_default=100
. "$(dirname "$0")/lib/common.sh"
# The date of the files is fixed, so that every run writes the same bytes.
SOURCE_DATE_EPOCH=0
export SOURCE_DATE_EPOCH

version="$bin --version"
make="$bin make --language=2 --colours=colour --radius=10"
make_preview="$make --preview=preview.png"

peak_kb() {
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -v $1 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ { print $2 }'
  else
    "$rusage" $1
  fi
}

if [ ! -x /usr/bin/time ]; then
  rusage=$work/rusage
  cat >"$work/rusage.c" <<'C'
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
int main(int argc, char** argv) {
  (void)argc;
  pid_t pid = fork();
  if (pid == 0) {
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execv(argv[1], argv + 1);
    _exit(127);
  }
  int status;
  struct rusage usage;
  if (wait4(pid, &status, 0, &usage) < 0) return 1;
  printf("%ld\n", usage.ru_maxrss);
  return 0;
}
C
  cc -O2 -o "$rusage" "$work/rusage.c" || { echo "no /usr/bin/time and no C compiler: no memory figures" >&2; rusage=false; }
fi

# One run of each first, so that the program is in the page cache and the files exist.
$version >/dev/null && $make >/dev/null && $make_preview >/dev/null

echo "zek-logo: $bin; $runs runs each"
echo "  version:      zek-logo --version"
echo "  make:         zek-logo make --language=2 --colours=colour --radius=10"
echo "  make+preview: the same with --preview=preview.png"
printf '%-14s %12s %14s\n' "" "ms per run" "peak RSS (kB)"
for label in version make make_preview; do
  eval "command=\$$label"
  printf '%-14s %12s %14s\n' "$(echo "$label" | tr _ +)" "$(mean_ms "$command")" "$(peak_kb "$command")"
done

if command -v hyperfine >/dev/null 2>&1; then
  echo
  hyperfine -N --warmup 5 --runs "$runs" "$version" "$make" "$make_preview"
fi

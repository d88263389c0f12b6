#!/bin/sh
# The cost of starting: `zek-logo --version` and `zek-logo make` (the PostScript files)
# against a C++ hello world linked to the C++ library alone, built here with the same
# compiler. Each is started directly (no shell), the three in turn so that a machine busy
# for a while slows all alike, timed from the start to the end of its process, and the
# medians compared. Also the libraries that each loads. Not a test: it prints its figures
# and judges none. The aims: make at most 2 x the hello world, --version at most 1.5 x.
# make writes its files into a new folder under TMPDIR and flushes them to the disk before
# they take their names, which on a disk costs about a millisecond a file and on a tmpfs
# (TMPDIR=/dev/shm) nothing: run it both ways to tell the program's cost from the disk's.
#
#   bench/start_vs_hello.sh [PROGRAM [RUNS]]     (default build/zek-logo, 300 runs)
runs_default=300
. "$(dirname "$0")/lib/common.sh"
SOURCE_DATE_EPOCH=0
export SOURCE_DATE_EPOCH
command -v c++ >/dev/null 2>&1 && command -v cc >/dev/null 2>&1 || { echo "no C and C++ compilers" >&2; exit 1; }

cat >hello.cpp <<'CPP'
#include <iostream>
int main() { std::cout << "Hello, world!\n"; }
CPP
c++ -O2 -o hello hello.cpp

# runs N COMMAND... -- COMMAND... --: the median milliseconds of each command, started in
# turn N times with its output thrown away.
cat >medians.c <<'C'
#define _GNU_SOURCE
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
extern char** environ;
static int by_value(const void* a, const void* b) {
  double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}
int main(int argc, char** argv) {
  int runs = atoi(argv[1]), count = 0;
  char** commands[16];
  for (int i = 2; i < argc && count < 16; ++i) {
    commands[count++] = argv + i;
    while (i < argc && strcmp(argv[i], "--") != 0) ++i;
    argv[i] = NULL;
  }
  double* times = calloc((size_t)runs * count, sizeof *times);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  for (int r = 0; r < runs; ++r)
    for (int c = 0; c < count; ++c) {
      struct timespec start, end;
      pid_t pid;
      int status;
      clock_gettime(CLOCK_MONOTONIC, &start);
      if (posix_spawn(&pid, commands[c][0], &quiet, NULL, commands[c], environ) != 0) return 1;
      if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "failed: %s\n", commands[c][0]);
        return 1;
      }
      clock_gettime(CLOCK_MONOTONIC, &end);
      times[c * runs + r] = (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6;
    }
  for (int c = 0; c < count; ++c) {
    qsort(times + c * runs, runs, sizeof *times, by_value);
    printf("%.3f\n", times[c * runs + runs / 2]);
  }
  return 0;
}
C
cc -O2 -o medians medians.c

# The files exist and the program is in the page cache before the timing.
"$bin" make >/dev/null
set -- $(./medians "$runs" ./hello -- "$bin" --version -- "$bin" make --)
hello=$1 version=$2 make=$3

echo "zek-logo: $bin; medians of $runs runs each, in turn"
printf '  %-28s %8.3f ms\n' "hello world (C++)" "$hello" "zek-logo --version" "$version" "zek-logo make" "$make"
awk -v v="$version" -v m="$make" -v h="$hello" 'BEGIN {
  printf "  --version / hello: %.2f (aim: at most 1.5)\n  make / hello:      %.2f (aim: at most 2)\n", v / h, m / h }'
# What each loads, the C library's own objects included.
for program in ./hello "$bin"; do
  printf '  %s loads %d shared libraries\n' "${program##*/}" "$(ldd "$program" | grep -c '=>')"
done

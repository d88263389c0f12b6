#!/bin/sh
# Times `zek-logo kit`, the whole brand kit made in memory on every core and written all
# or nothing, as a folder and as its ZIP archive, against the aim of 3 s; and, for scale,
# `make` of the five files. Not a test: it prints its figures and judges none.
#
#   bench/kit.sh [PROGRAM [RUNS]]     (default build/zek-logo, 10 runs)
runs_default=10
. "$(dirname "$0")/lib/common.sh"
SOURCE_DATE_EPOCH=0
export SOURCE_DATE_EPOCH

folder="$bin kit"
zip="$bin kit --zip"
large="$bin kit --radius=10"
member="$bin kit --name=Kari --role=Rektor --contact=kari@example.no"
five="$bin make --format=ps,eps,pdf,svg,png,pdfx"

# One run of each first, so that the program, its modules, the fonts and the profile are in
# the page cache.
$folder >/dev/null && $zip >/dev/null && $five >/dev/null

echo "zek-logo: $bin; $runs runs each on $(nproc) processors; aim: 3000 ms"
printf '%-36s %10s ms\n' "kit (folder)" "$(mean_ms "$folder")"
printf '%-36s %10s ms\n' "kit --zip" "$(mean_ms "$zip")"
printf '%-36s %10s ms\n' "kit --radius=10 (folder)" "$(mean_ms "$large")"
printf '%-36s %10s ms\n' "kit with a member's items (folder)" "$(mean_ms "$member")"
printf '%-36s %10s ms\n' "make of the six files" "$(mean_ms "$five")"
du -sk ZEK-LOGO-KIT | awk '{ printf "  ZEK-LOGO-KIT        %8d KiB, ", $1 }'
find ZEK-LOGO-KIT -type f | wc -l | awk '{ printf "%d files\n", $1 }'
ls -l ZEK-LOGO-KIT.ZIP | awk '{ printf "  %-18s %8d bytes\n", $NF, $5 }'

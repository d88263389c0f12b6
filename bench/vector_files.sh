#!/bin/sh
# The vector files against the PostScript file, on this machine side by side in one run
# (bench/lib/side_by_side.py: the runs interleaved, the median of each): `make
# --format=svg`, `--format=pdf` and `--format=pdfx` each against `--format=ps`, and, when an
# earlier build is given, the same of that build beside this one. Then, for each format,
# the libraries that the run loads (the dynamic loader's own list, LD_DEBUG=files: every
# shared object it opens, modules included, the program and the loader itself not
# counted), and the size of the default PDF and print file. Not a test: it prints its
# figures and judges none. The aims: SVG at most 1.2 times PostScript, PDF 1.3, the print
# file 1.5; the default PDF at most 8 KB; no cairo, pixman, X11, qpdf or gnutls for any of
# svg, pdf, pdfx.
#
#   bench/vector_files.sh [PROGRAM [RUNS [EARLIER_PROGRAM]]]   (default build/zek-logo, 100 runs)
runs_default=100
lib=$(cd "$(dirname "$0")/lib" && pwd)
earlier=${3:-}
. "$lib/common.sh"
SOURCE_DATE_EPOCH=0
export SOURCE_DATE_EPOCH

# The files go to a folder in memory where there is one, so that the disk's flushes
# (the safe writer's fsync) weigh less on the figures than the program's own work.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  memory=$(mktemp -d /dev/shm/zek-bench.XXXXXX)
  trap 'rm -rf "$work" "$memory"' EXIT
  cd "$memory"
fi

set -- "ps|$bin make --format=ps" "svg|$bin make --format=svg" "pdf|$bin make --format=pdf" \
  "pdfx|$bin make --format=pdfx"
if [ -n "$earlier" ]; then
  set -- "$@" "earlier ps|$earlier make --format=ps" "earlier svg|$earlier make --format=svg" \
    "earlier pdf|$earlier make --format=pdf" "earlier pdfx|$earlier make --format=pdfx"
fi
echo "zek-logo: $bin${earlier:+, earlier: $earlier}; $runs runs each, side by side (ratios to ps)"
python3 "$lib/side_by_side.py" "$runs" "$@"

# libraries PROGRAM FORMAT: the shared objects that a run of that format loads.
libraries() {
  LD_DEBUG=files "$1" make --format="$2" 2>&1 >/dev/null | sed -n 's/.*file=\([^ ]*\).*/\1/p' |
    sed 's|.*/||' | sort -u
}
for program in $bin $earlier; do
  echo "libraries loaded by $program:"
  for format in ps svg pdf pdfx png; do
    list=$(libraries "$program" "$format")
    echo "  $format: $(echo "$list" | wc -l): $(echo $list)"
    for unwanted in libcairo libpixman libX11 libqpdf libgnutls; do
      case $format in svg | pdf | pdfx)
        echo "$list" | grep -q "^$unwanted" && echo "    ($format loads $unwanted)" ;;
      esac
    done
  done
  "$program" make --format=pdf,pdfx >/dev/null
  ls -l ZEK-LOGO.PDF ZEK-LOGO-CMYK.PDF | awk '{ printf "  %-18s %8d bytes\n", $NF, $5 }'
done

#!/bin/sh
# Times `zek-logo make` writing the print shop's CMYK file (ZEK-LOGO-CMYK.PDF, on the
# program's PDF writer with LittleCMS, letters as outlines) next to the PDF (ZEK-LOGO.PDF), on this machine
# side by side in one run (bench/lib/side_by_side.py: the runs interleaved, the median
# of each), and with the spot colours. Not a test: it prints its figures and their ratio
# to the PDF's, and judges none. The aim: the print file at most 1.5 times the PDF.
#
#   bench/print_file.sh [PROGRAM [RUNS]]     (default build/zek-logo, 30 runs)
runs_default=30
lib=$(cd "$(dirname "$0")/lib" && pwd)
. "$lib/common.sh"
SOURCE_DATE_EPOCH=0
export SOURCE_DATE_EPOCH

options="--language=1 --colours=colour --radius=5"
echo "zek-logo: $bin; $runs runs each, options: $options"
python3 "$lib/side_by_side.py" "$runs" \
  "make --format=pdf|$bin make $options --format=pdf" \
  "make --format=pdfx (print file)|$bin make $options --format=pdfx" \
  "make --format=pdfx --spot|$bin make $options --format=pdfx --spot"
ls -l ZEK-LOGO.PDF ZEK-LOGO-CMYK.PDF | awk '{ printf "  %-18s %8d bytes\n", $NF, $5 }'

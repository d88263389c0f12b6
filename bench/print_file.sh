#!/bin/sh
# Times `zek-logo make` writing the print shop's CMYK file (ZEK-LOGO-CMYK.PDF, through qpdf
# and LittleCMS, letters as outlines) next to cairo's PDF (ZEK-LOGO.PDF), on this machine
# in the same run: the mean wall time over repeated runs of each, and with the spot
# colours. Not a test: it prints its figures and their ratio, and judges none.
#
#   bench/print_file.sh [PROGRAM [RUNS]]     (default build/zek-logo, 30 runs)
runs_default=30
. "$(dirname "$0")/lib/common.sh"
SOURCE_DATE_EPOCH=0
export SOURCE_DATE_EPOCH

options="--language=1 --colours=colour --radius=5"
cairo="$bin make $options --format=pdf"
print="$bin make $options --format=pdfx"
spot="$bin make $options --format=pdfx --spot"

# One run of each first, so that the program, the font and the profile are in the page cache.
$cairo >/dev/null && $print >/dev/null

echo "zek-logo: $bin; $runs runs each, options: $options"
cairo_ms=$(mean_ms "$cairo")
print_ms=$(mean_ms "$print")
spot_ms=$(mean_ms "$spot")
printf '%-36s %10s ms\n' "make --format=pdf (cairo)" "$cairo_ms"
printf '%-36s %10s ms\n' "make --format=pdfx (print file)" "$print_ms"
printf '%-36s %10s ms\n' "make --format=pdfx --spot" "$spot_ms"
awk -v a="$print_ms" -v b="$cairo_ms" 'BEGIN { printf "print file / cairo PDF:  %.2f\n", a / b }'
ls -l ZEK-LOGO.PDF ZEK-LOGO-CMYK.PDF | awk '{ printf "  %-18s %8d bytes\n", $NF, $5 }'

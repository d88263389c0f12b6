#!/bin/sh
# Times a whole `zek-logo make` writing all five files (PS, EPS, PDF, SVG, PNG) against
# plain `make` (PS and EPS only), and against Ghostscript turning the EPS file into a PDF
# (ps2pdf -dEPSCrop), on this machine in the same run: the mean wall time over repeated
# runs of each. Not a test: it prints its figures and the two ratios, and judges none.
# The aim: all five files in under twice the time of the two, and well ahead of the
# conversion.
#
#   bench/file_formats.sh [PROGRAM [RUNS]]     (default build/zek-logo, 30 runs)
runs_default=30
. "$(dirname "$0")/lib/common.sh"
SOURCE_DATE_EPOCH=0
export SOURCE_DATE_EPOCH

options="--language=1 --colours=colour --radius=5"
plain="$bin make $options"
five="$bin make $options --format=ps,eps,pdf,svg,png --dpi=300"
convert="ps2pdf -dEPSCrop ZEK-LOGO.EPS converted.pdf"

# One run of each first, so that the program, the font and Ghostscript are in the page
# cache; the five files' run leaves the EPS file that the conversion reads.
$plain >/dev/null && $five >/dev/null
have_gs=yes
command -v ps2pdf >/dev/null 2>&1 && $convert >/dev/null 2>&1 || have_gs=no

echo "zek-logo: $bin; $runs runs each, options: $options"
plain_ms=$(mean_ms "$plain")
five_ms=$(mean_ms "$five")
printf '%-44s %10s ms\n' "make (PS and EPS)" "$plain_ms"
printf '%-44s %10s ms\n' "make --format=ps,eps,pdf,svg,png --dpi=300" "$five_ms"
if [ "$have_gs" = yes ]; then
  convert_ms=$(mean_ms "$convert")
  printf '%-44s %10s ms\n' "ps2pdf -dEPSCrop ZEK-LOGO.EPS" "$convert_ms"
fi
awk -v a="$five_ms" -v b="$plain_ms" 'BEGIN { printf "five files / two files:          %.2f (aim: under 2)\n", a / b }'
if [ "$have_gs" = yes ]; then
  awk -v a="$five_ms" -v c="$convert_ms" \
    'BEGIN { printf "five files / ps2pdf of the EPS:  %.2f (aim: well under 1)\n", a / c }'
else
  echo "ps2pdf (ghostscript) is not installed: no conversion to compare with"
fi
ls -l ZEK-LOGO.* | awk '{ printf "  %-14s %8d bytes\n", $NF, $5 }'

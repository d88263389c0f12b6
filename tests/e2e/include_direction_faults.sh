#!/bin/sh
# The include-direction check finds what it is there to find, in a small tree of its
# own: an include in quotes of a library's header, a relative include into another
# folder, a file in a subfolder of base/, the drawing core including the shell or naming
# its console, a writer including another, the PNG's folder included by the vector
# writers or the print file, the interactive program and the command line including each other, a
# FatalError outside the drawing libraries, and a folder too large. (The binary argument is not used.)
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"
make_work_folder

check=$(dirname "$0")/include_direction.sh
tree=$WORK/tree
mkdir -p "$tree/tests/e2e" "$tree/app" "$tree/logo" "$tree/base" "$tree/console" "$tree/cairo" "$tree/postscript" \
  "$tree/vector" "$tree/printfile" \
  "$tree/interactive" "$tree/cli"
cp "$check" "$tree/tests/e2e/"
printf '#pragma once\n' >"$tree/base/failure.h"
printf '#pragma once\n#include "base/failure.h"\n' >"$tree/console/services.h"
printf '#pragma once\n#include "base/failure.h"\n' >"$tree/logo/composition.h"
printf '#pragma once\n' >"$tree/cairo/cairo_drawing.h"
printf '#pragma once\n' >"$tree/postscript/postscript_writer.h"
printf '#pragma once\n' >"$tree/vector/recorded_drawing.h"
printf '#pragma once\n#include "vector/recorded_drawing.h"\n' >"$tree/printfile/print_drawing.h"
printf '#include "logo/composition.h"\n#include "console/services.h"\n#include "app.h"\n#include <string>\n' >"$tree/app/program.cpp"
printf '#pragma once\n' >"$tree/app/app.h"
printf '#pragma once\n#include "app/app.h"\n' >"$tree/interactive/program.h"
printf '#pragma once\n#include "app/app.h"\n' >"$tree/cli/command_line.h"
# No folder holds more than a quarter of the lines.
for f in base/failure.h console/services.h logo/composition.h cairo/cairo_drawing.h postscript/postscript_writer.h \
  vector/recorded_drawing.h printfile/print_drawing.h; do
  printf '// one\n// two\n// three\n' >>"$tree/$f"
done
sh "$tree/tests/e2e/include_direction.sh" >/dev/null 2>"$WORK/err" || fail "a sound tree fails: $(cat "$WORK/err")"

# fault FILE LINE EXPECTED: with LINE added to FILE, the check fails and says EXPECTED.
fault() {
  cp "$tree/$1" "$WORK/saved"
  printf '%s\n' "$2" >>"$tree/$1"
  if sh "$tree/tests/e2e/include_direction.sh" >/dev/null 2>"$WORK/err"; then
    fail "$1 with '$2' passes"
  fi
  grep -qF "$3" "$WORK/err" || fail "$1 with '$2': $(cat "$WORK/err")"
  cp "$WORK/saved" "$tree/$1"
}
fault logo/composition.h '#include "SDL.h"' "logo/composition.h includes SDL headers"
fault app/program.cpp '#include "cups/cups.h"' "app/program.cpp includes CUPS headers"
fault app/program.cpp '#include <freetype2/ft2build.h>' "app/program.cpp includes the font libraries headers"
fault vector/recorded_drawing.h '#include <hb-subset.h>' "vector/recorded_drawing.h includes the font libraries headers"
fault printfile/print_drawing.h '#include <qpdf/QPDF.hh>' "printfile/print_drawing.h includes qpdf headers, which no file"
fault vector/recorded_drawing.h '#include <cairo.h>' "vector/recorded_drawing.h includes cairo headers"
fault logo/composition.h '#include "../app/app.h"' "cycle"
fault base/failure.h '#include "../logo/composition.h"' "base/failure.h includes logo/"
fault logo/composition.h '#include "console/services.h"' "logo/composition.h includes console/"
fault logo/composition.h 'void Draw(Services&);' "logo/composition.h names Services"
fault cairo/cairo_drawing.h '#include "postscript/postscript_writer.h"' "cairo/cairo_drawing.h includes postscript/"
fault vector/recorded_drawing.h '#include "postscript/postscript_writer.h"' "vector/recorded_drawing.h includes postscript/"
fault vector/recorded_drawing.h '#include "cairo/cairo_drawing.h"' "vector/recorded_drawing.h includes cairo/"
fault printfile/print_drawing.h '#include "cairo/cairo_drawing.h"' "printfile/print_drawing.h includes cairo/"
fault interactive/program.h '#include "cli/command_line.h"' "interactive/program.h includes cli/"
fault cli/command_line.h '#include "interactive/program.h"' "cli/command_line.h includes interactive/"
fault cli/command_line.h 'void Fail() { throw FatalError("x"); }' "cli/command_line.h names FatalError"
fault app/app.h "$(seq 1 40 | sed 's,.*,// a line,')" "app/ holds"
mkdir "$tree/base/sub"
printf '#include "app/app.h"\n' >"$tree/base/sub/part.h"
sh "$tree/tests/e2e/include_direction.sh" >/dev/null 2>"$WORK/err" && fail "base/sub/part.h passes"
grep -qF "base/sub/part.h includes app/" "$WORK/err" || fail "base/sub/part.h: $(cat "$WORK/err")"
echo "include direction check: every fault found"

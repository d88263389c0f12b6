#!/bin/sh
# The include-direction check finds what it is there to find, in a small tree of its
# own: an include in quotes of a library's header, a relative include into another
# folder, and a file in a subfolder of platform/. (The binary argument is not used.)
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"
make_work_folder

check=$(dirname "$0")/include_direction.sh
tree=$WORK/tree
mkdir -p "$tree/tests/e2e" "$tree/app" "$tree/logo" "$tree/platform"
cp "$check" "$tree/tests/e2e/"
printf '#pragma once\n' >"$tree/platform/services.h"
printf '#pragma once\n#include "platform/services.h"\n' >"$tree/logo/composition.h"
printf '#include "logo/composition.h"\n#include "app.h"\n#include <string>\n' >"$tree/app/program.cpp"
printf '#pragma once\n' >"$tree/app/app.h"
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
fault app/program.cpp '#include <freetype2/ft2build.h>' "app/program.cpp includes cairo headers"
fault logo/composition.h '#include "../app/app.h"' "cycle"
fault platform/services.h '#include "../logo/composition.h"' "platform/services.h includes logo/"
mkdir "$tree/platform/sub"
printf '#include "app/app.h"\n' >"$tree/platform/sub/part.h"
sh "$tree/tests/e2e/include_direction.sh" >/dev/null 2>"$WORK/err" && fail "platform/sub/part.h passes"
grep -qF "platform/sub/part.h includes app/" "$WORK/err" || fail "platform/sub/part.h: $(cat "$WORK/err")"
echo "include direction check: every fault found"

# A full disk while make writes its files, imitated by a limit on the size of a file:
# the run ends with the file's message and status 1, and every file of an earlier run
# stays as it was, with no other file beside them. Once while the PDF is written, once
# at the SVG, after the PostScript files and the PDF are written but before any of them
# is put in place, and once while the PNG is streamed to its file, whose failure comes
# back through the drawing as the writer's own message.
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"
bin=$(absolute "$1")
need prlimit
make_work_folder

all=ps,eps,pdf,svg,png
mkdir "$WORK/sizes"
(cd "$WORK/sizes" && "$bin" make --format=$all --dpi=20 >/dev/null) || fail "a normal make did not run"
size() { wc -c <"$WORK/sizes/$1"; }
pdf=$(size ZEK-LOGO.PDF)
largest=0
for name in ZEK-LOGO.PS ZEK-LOGO.EPS ZEK-LOGO.PDF; do
    [ "$(size $name)" -gt "$largest" ] && largest=$(size $name)
done
[ "$(size ZEK-LOGO.SVG)" -gt "$largest" ] || fail "the SVG file is not the largest but the PNG"

# run_full FOLDER MESSAGE LIMIT FORMATS: the run that must fail in FOLDER, which holds
# the files of an earlier run with another radius.
run_full() {
    folder=$WORK/$1 message=$2 limit=$3 formats=$4
    mkdir "$folder"
    (cd "$folder" && "$bin" make --radius=4 --format=$all --dpi=20 >/dev/null) || fail "$1: the earlier run failed"
    mkdir "$folder.before" && cp -p "$folder"/* "$folder.before/"
    # The limit's signal, which the shell leaves at its default, must not end the run
    # half written.
    (cd "$folder" && exec prlimit --fsize="$limit" "$bin" make --format="$formats" --dpi=20 \
        >"$WORK/$1.out" 2>"$WORK/$1.err")
    status=$?
    [ $status -eq 1 ] || fail "$1: status $status, not 1; $(cat "$WORK/$1.err")"
    grep -qxF "zek-logo: $message" "$WORK/$1.err" || fail "$1: standard error is: $(cat "$WORK/$1.err")"
    [ -s "$WORK/$1.out" ] && fail "$1: files were named as written: $(cat "$WORK/$1.out")"
    for file in "$folder.before"/*; do
        cmp -s "$file" "$folder/${file##*/}" || fail "$1: the earlier ${file##*/} was changed"
    done
    left=$(cd "$folder" && LC_ALL=C ls -A | tr '\n' ' ')
    [ "$left" = "ZEK-LOGO.EPS ZEK-LOGO.PDF ZEK-LOGO.PNG ZEK-LOGO.PS ZEK-LOGO.SVG " ] || fail "$1 holds: $left"
}

run_full pdf "Cannot write ZEK-LOGO.PDF: Disk full" $((pdf - 1)) pdf,png
run_full svg "Cannot write ZEK-LOGO.SVG: Disk full" "$largest" $all
run_full png "Cannot write ZEK-LOGO.PNG: Disk full" $(($(size ZEK-LOGO.PNG) - 1)) png
echo "ok"

# A member's own items and the kit's pictures for web pages and video meetings, read back:
# the e-mail signature keeps the member's lines in their order in one table, with the
# picture at half its pixels and no script or font from elsewhere, and its plain twin
# says the same; lines the items cannot take are refused with their reason and write
# nothing; a kit with the items and one without replace each other; head.html links
# the files beside it; the post, the profile picture and the backgrounds have the logo
# where they place it on their ground.
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"
bin=$(absolute "$1")
python=
for candidate in python3 /usr/bin/python3; do
  if "$candidate" -c 'import PIL' 2>/dev/null; then python=$candidate; break; fi
done
[ -n "$python" ] || skip "python3-pil is not installed"
make_work_folder
SOURCE_DATE_EPOCH=1700000000
export SOURCE_DATE_EPOCH
check() { "$python" "$E2E_LIB/member_check.py" "$@"; }
kit=$WORK/ZEK-LOGO-KIT

name="Åse Øvergård-Müller & Søn"
"$bin" kit -o "$WORK" --name="$name" --role="Førsteamanuensis, Institutt for æøå" \
  --contact="+47 22 85 50 50" --contact="ase@example.no" --contact="Rom 3 <B>" >"$WORK/out" 2>"$WORK/err" ||
  fail "kit with a member's lines failed: $(cat "$WORK/err")"
faults=$(check signature "$kit" en-GB "$name" "Førsteamanuensis, Institutt for æøå" "+47 22 85 50 50" \
  "ase@example.no" "Rom 3 <B>") || fail "$faults"
"$bin" kit -o "$WORK" --language=2 --name="Kari Nordmann" >/dev/null 2>"$WORK/err" ||
  fail "a Bokmål kit with a name alone failed: $(cat "$WORK/err")"
faults=$(check signature "$kit" nb-NO "Kari Nordmann") || fail "Bokmål: $faults"

# A kit without a member's lines replaces one with them, and has no member/.
"$bin" kit -o "$WORK" >/dev/null 2>"$WORK/err" || fail "a kit could not replace one with a member's items: $(cat "$WORK/err")"
[ ! -e "$kit/member" ] || fail "a kit without a member's lines has member/: $(ls "$kit/member")"

# Lines the items cannot take: the reason, status 2, and no kit written.
mkdir "$WORK/refused"
while IFS='|' read -r reason args; do
  # shellcheck disable=SC2086
  eval "set -- $args"
  if "$bin" kit -o "$WORK/refused" "$@" >/dev/null 2>"$WORK/err"; then fail "kit took $args"; fi
  grep -qF -e "$reason" "$WORK/err" || fail "kit $args: said $(cat "$WORK/err"), not $reason"
  [ -z "$(ls -A "$WORK/refused")" ] || fail "kit $args left $(ls -A "$WORK/refused")"
done <<'CASES'
the member's name is missing|--role=Rektor
does not draw (U+0141)|--name=Łukasz
5 contact lines are given; the card holds 4|--name=A --contact=1 --contact=2 --contact=3 --contact=4 --contact=5
--name needs a value|--name=
control character (U+0009)|"--name=$(printf 'A\tB')"
CASES

faults=$(check head "$kit") || fail "$faults"
faults=$(check placed "$kit/social/ZEK-LOGO-POST-1080X1080.PNG" 1080 1080 "#FFFFFF" 108 108 972 972) || fail "$faults"
faults=$(check within_circle "$kit/social/ZEK-MARK-PROFILE-400X400.PNG" 0.9) || fail "$faults"
for variant in LIGHT:#FFFFFF DARK:#418200; do
  faults=$(check placed "$kit/video/ZEK-BACKGROUND-${variant%%:*}-1920X1080.PNG" 1920 1080 "${variant#*:}" \
    1616 64 1856 304) || fail "$faults"
done
echo "kit_member: signature, refusals, head.html, post, profile picture, backgrounds"

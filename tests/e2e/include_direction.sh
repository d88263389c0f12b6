#!/bin/sh
# The #include lines between the program's folders point one way: they form no cycle,
# base/ and the PNG encoder (png/) include no other folder, and the drawing core (the
# folders named in `core`) includes nothing of the shell around it, nor names its console
# (Services); of the writers, postscript/ includes none of fonts/, vector/ and cairo/ nor
# they postscript/; only cairo/ itself and the logo's files (logo/, through the module's
# interface) include cairo/, so that neither the vector writers nor the print file know
# it; the interactive program (interactive/) and the command line (cli/) include nothing of each
# other; FatalError is named only where the drawing libraries throw it. SDL headers appear
# only in the window back end and its sound, Xlib's only in the window's X error handler,
# curses headers only in the terminal back end, the print server's only in its client,
# cairo's only in cairo/, the font libraries' only in fonts/, LittleCMS's only in
# printfile/, qpdf's nowhere (it is a test tool), the HTTP library's only in the server and libzip's only in zip/. No
# folder holds more than a quarter of the program's source lines. An include in quotes that
# names no file of the tree is a library's header like one in angle brackets, and a
# relative one counts for the folder it reaches. (The binary argument is not used: this
# reads the sources.)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"

# sources FOLDER: the C++ files in it and below it.
sources() {
  find "$1" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) | sort
}

folders=$(for d in */; do
  d=${d%/}
  case $d in tests | bench | tools | scripts | build*) continue ;; esac
  [ -n "$(sources "$d")" ] && echo "$d"
done)

# The drawing core: a pure function of the options, on any thread, with no console,
# screen or file.
core="base png drawing textcircle postscript fonts vector cairo printfile logo"
in_core() {
  case " $core " in *" $1 "*) return 0 ;; esac
  return 1
}

# The writers beside the PostScript one: the fonts, the vector files, the PNG.
writers="fonts vector cairo"
in_writers() {
  case " $writers " in *" $1 "*) return 0 ;; esac
  return 1
}

fail=0
edges=$(mktemp)
libraries=$(mktemp)
trap 'rm -f "$edges" "$edges.platform" "$libraries"' EXIT
for from in $folders; do
  for file in $(sources "$from"); do
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*\([<"][^>"]*\)[>"].*/\1/p' "$file" | while read -r include; do
      name=${include#?}
      own=
      if [ "${include%"$name"}" = '"' ]; then
        for base in "$(dirname "$file")" .; do
          if [ -f "$base/$name" ]; then
            own=$(realpath -m --relative-to=. "$base/$name")
            break
          fi
        done
      fi
      case $own in
        "" | ../*)
          echo "$file $name" >>"$libraries"
          continue
          ;;
      esac
      to=${own%%/*}
      [ "$to" = "$from" ] && continue
      if [ "$from" = base ] || [ "$from" = png ]; then
        echo "$file includes $to/: $from/ must include no other folder" >&2
        echo x >>"$edges.platform"
      elif in_core "$from" && ! in_core "$to"; then
        echo "$file includes $to/: the drawing core ($core) must include no folder of the shell" >&2
        echo x >>"$edges.platform"
      elif { [ "$to" = postscript ] && in_writers "$from"; } || { [ "$from" = postscript ] && in_writers "$to"; }; then
        echo "$file includes $to/: the writers postscript/ and $writers/ must include neither the other" >&2
        echo x >>"$edges.platform"
      elif [ "$to" = cairo ] && [ "$from" != logo ]; then
        echo "$file includes $to/: only the logo's files (logo/) reach the PNG's module in cairo/" >&2
        echo x >>"$edges.platform"
      elif { [ "$from" = interactive ] && [ "$to" = cli ]; } || { [ "$from" = cli ] && [ "$to" = interactive ]; }; then
        echo "$file includes $to/: the interactive program and the command line must include nothing of each other" >&2
        echo x >>"$edges.platform"
      fi
      echo "$from $to" >>"$edges"
    done
  done
done
if [ -e "$edges.platform" ]; then
  fail=1
fi

if ! sort -u "$edges" | tsort >/dev/null 2>"$edges.loop"; then
  echo "the folders include each other in a cycle:" >&2
  cat "$edges.loop" >&2
  fail=1
fi
rm -f "$edges.loop"

# check_only_in NAME HEADER-PATTERN FILE...: the library headers whose names start with
# the pattern are included by those files alone.
check_only_in() {
  name=$1
  pattern="^[^ ]+ ($2)"
  shift 2
  found=$(grep -E "$pattern" "$libraries" | cut -d' ' -f1 | sort -u)
  for f in $found; do
    if ! printf '%s\n' "$@" | grep -qxF "$f"; then
      if [ $# -gt 0 ]; then
        echo "$f includes $name headers, which belong to $*" >&2
      else
        echo "$f includes $name headers, which no file of the program may include" >&2
      fi
      fail=1
    fi
  done
}
check_only_in SDL 'SDL' backends/window_backend.cpp backends/sdl_audio.cpp
check_only_in Xlib 'X11/' backends/x11_errors.cpp
check_only_in curses 'n?curses' backends/terminal_backend.cpp
check_only_in CUPS 'cups/' printing/print_server.cpp
check_only_in cairo 'cairo' $(ls cairo/*.h cairo/*.cpp 2>/dev/null)
check_only_in 'the font libraries' 'fontconfig|ft2build|freetype|harfbuzz|hb\.h|hb-' $(ls fonts/*.h fonts/*.cpp 2>/dev/null)
check_only_in qpdf 'qpdf/'
check_only_in LittleCMS 'lcms2' printfile/output_profile.cpp
check_only_in 'the HTTP engine' 'boost/' serve/engine.cpp serve/request_reader.cpp
check_only_in libzip 'zip\.h|zipconf' zip/zip_archive.cpp

# The console is the shell's: no file of the core names it.
for folder in $core; do
  [ -d "$folder" ] || continue
  for file in $(grep -rlw Services "$folder" 2>/dev/null); do
    echo "$file names Services: the drawing core must not know the console" >&2
    fail=1
  done
done

# Failures travel as Results: FatalError, the drawing libraries' own way out of a drawing,
# is named in base/failure.h, fonts/, vector/, cairo/ and printfile/ alone, and in site/,
# whose font data stands in for the fonts' files in the browser.
for folder in $folders; do
  case $folder in base | fonts | vector | cairo | printfile | site) continue ;; esac
  for file in $(grep -rlw FatalError "$folder" 2>/dev/null); do
    echo "$file names FatalError: outside fonts/, vector/, cairo/ and printfile/ a failure is a Result" >&2
    fail=1
  done
done

# Every folder holds at most a quarter of the source lines.
total=0
for folder in $folders; do
  total=$((total + $(cat $(sources "$folder") | wc -l)))
done
for folder in $folders; do
  lines=$(cat $(sources "$folder") | wc -l)
  if [ $((lines * 4)) -gt "$total" ]; then
    echo "$folder/ holds $lines of $total source lines, more than a quarter" >&2
    fail=1
  fi
done

[ "$fail" = 0 ] && echo "include direction: $(echo $folders | wc -w) folders, no cycle"
exit "$fail"

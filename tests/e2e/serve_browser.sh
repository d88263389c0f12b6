# The page in headless Chromium (chromium-driver, python3-selenium) against a private
# zek-logo serve: no console error, the preview follows the keyboard, the downloads equal
# make's files, a phone does not scroll sideways, and axe-core finds no violation
# (tests/serve/serve_browser.py). axe-core comes from npm once into a cache folder; when
# npm cannot fetch it, that part alone is left out, with the reason.
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"

need chromium chromedriver
bin=$(absolute "$1")
# Debian's python3 is the one that has its selenium package.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" -c "import selenium" 2>/dev/null || skip "python3-selenium is not installed"

. "$E2E_LIB/axe.sh"
fetch_axe
"$python" "$E2E_LIB/../../serve/serve_browser.py" "$bin" "$AXE"
status=$?
[ "$status" = 77 ] && skip "the browser does not start"
[ "$status" = 0 ] || fail "the page fails in the browser (above)"

# The static site (make site) in headless Chromium (chromedriver, python3-selenium), served
# by a private python3 -m http.server on a loopback port: every format's bytes against
# make's for a table of option sets, the server's notes in both languages, the offline
# reload, an upgrade of the site while a tab is open, the page without JavaScript or
# WebAssembly, and axe-core (tests/site/site_browser.py). Skipped, with the reason, when
# the site is not built.
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"

need chromium chromedriver
bin=$(absolute "$1")
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" -c "import selenium" 2>/dev/null || skip "python3-selenium is not installed"

. "$E2E_LIB/axe.sh"
fetch_axe
"$python" "$E2E_LIB/../../site/site_browser.py" "$bin" "$(dirname "$bin")/site" "$E2E_LIB/../../.." "$AXE"
status=$?
[ "$status" = 77 ] && skip "the site is not built, or the browser does not start (above)"
[ "$status" = 0 ] || fail "the static site fails in the browser (above)"

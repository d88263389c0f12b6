# zek-logo serve on a private loopback port, checked with a plain HTTP client: every route,
# header and refusal, the files byte for byte those of make, HEAD, a foreign Host, and
# SIGTERM during a slow PNG (tests/serve/serve_http.py).
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"

need python3
bin=$(absolute "$1")
python3 "$E2E_LIB/../../serve/serve_http.py" "$bin" || fail "the server's answers are wrong (above)"

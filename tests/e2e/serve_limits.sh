# zek-logo serve against hostile and careless clients on private loopback ports: malformed
# and smuggled requests, ranges, pipelining, slow clients beside a normal request, the
# connection limit, clients that close mid-answer, SIGTERM under load
# (tests/serve/serve_limits.py).
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"

need python3
bin=$(absolute "$1")
python3 "$E2E_LIB/../../serve/serve_limits.py" "$bin" || fail "the server gave in to a client (above)"

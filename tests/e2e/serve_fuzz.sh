# A few thousand random and malformed query strings and request lines sent to a private
# zek-logo serve: only the statuses of its answers and refusals come back, and the server
# stays up (tests/serve/serve_fuzz.py). Under the sanitizers the same run checks that
# nothing shows there either.
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"

need python3
bin=$(absolute "$1")
python3 "$E2E_LIB/../../serve/serve_fuzz.py" "$bin" || fail "the server failed malformed requests (above)"

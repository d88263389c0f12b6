# Two private zek-logo serve instances behind a private haproxy, under wrk's load: a
# SIGKILL of one and then a SIGTERM of the other fail no request (tests/serve/serve_balance.py).
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"

need python3 haproxy wrk
bin=$(absolute "$1")
make_work_folder
python3 "$E2E_LIB/../../serve/serve_balance.py" "$bin" "$WORK"
status=$?
[ "$status" = 77 ] && skip "haproxy does not start"
[ "$status" = 0 ] || fail "requests failed while an instance was stopped (above)"

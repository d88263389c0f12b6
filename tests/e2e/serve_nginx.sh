# The packaged nginx site with a certificate of its own in front of a private zek-logo
# serve, on free loopback ports: HTTPS and HTTP/2 with the same bytes, the client's address
# in serve's log (tests/serve/serve_nginx.py).
E2E_LIB=$(cd "$(dirname "$0")/lib" && pwd)
. "$E2E_LIB/common.sh"

need python3 nginx openssl curl
bin=$(absolute "$1")
make_work_folder
python3 "$E2E_LIB/../../serve/serve_nginx.py" "$bin" "$WORK"
status=$?
[ "$status" = 77 ] && skip "nginx does not start"
[ "$status" = 0 ] || fail "serve behind nginx fails (above)"

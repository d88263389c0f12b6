#!/bin/sh
# zek-logo serve under load, side by side with Debian's nginx serving the same SVG as a
# static file (and with an earlier build of zek-logo, when given), on this machine in one
# run, all on private loopback ports. Not a test: it prints its figures and judges none.
# The aims:
#   - the cached SVG at 64 and 256 connections: at least nginx's rate;
#   - a new SVG each request at 16 connections: 8 times the earlier engine's rate, median
#     at most 0.5 ms; a new PDF each request: 5 times the earlier engine's rate; a new
#     print file each request beside them;
#   - beside 2000 clients that send a header line a second and 10 000 idle kept-alive
#     ones, a normal request's 99th percentile at most 20 ms, none failing, and the held
#     connections costing at most 256 MiB of the server's memory;
#   - one more client beside 256 busy kept-alive ones answered within 50 ms;
#   - after minutes of new SVGs the server's memory at most the cache's 64 MiB and 64 MiB
#     (ZEK_BENCH_MEMORY_SECONDS=120 runs that long; 0, the default, leaves it out);
#   - the page's first load in Chromium under 300 ms (bench/serve_page_load.py).
#
#   bench/serve_vs_nginx.sh [PROGRAM [SECONDS [EARLIER-PROGRAM]]]
#                           (default build/zek-logo, 5 seconds a run, no earlier program)
runs_default=5
here=$(cd "$(dirname "$0")" && pwd)
earlier=${3:-}
case $earlier in
"" | /*) ;;
*) earlier=$PWD/$earlier ;;
esac
. "$here/lib/common.sh"
seconds=$runs
for tool in wrk nginx python3 curl; do
  command -v $tool >/dev/null 2>&1 || { echo "$tool is not installed (scripts/install-deps --tests)" >&2; exit 1; }
done
SOURCE_DATE_EPOCH=0
export SOURCE_DATE_EPOCH
# The held clients need as many file descriptors as there are of them, and so does the server.
ulimit -n "$(ulimit -Hn)" 2>/dev/null || true

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
pids=""
trap 'for p in $pids; do kill $p 2>/dev/null; done; wait 2>/dev/null; rm -rf "$work"' EXIT

# start_serve PROGRAM: a server on a free port, its log in a file as under systemd it goes
# to the journal; sets port and pid.
start_serve() {
  port=$(free_port)
  "$1" serve --listen=127.0.0.1:$port 2>>"$work/serve.log" &
  pid=$!
  pids="$pids $pid"
  python3 - "$port" <<'PY'
import socket, sys, time
for _ in range(200):
    try:
        socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=1).close()
        break
    except OSError:
        time.sleep(0.05)
PY
}
stop() { kill "$1" 2>/dev/null; wait "$1" 2>/dev/null || true; }
memory() { awk '/^VmRSS/ { printf "%.0f MiB", $2 / 1024 }' "/proc/$1/status"; }

nginx_port=$(free_port)
mkdir -p "$work/www" "$work/nginx"
"$bin" make --format=svg >/dev/null && mv ZEK-LOGO.SVG "$work/www/logo.svg"
# nginx's workers, started by root, run as another user, who must be able to read the file.
chmod a+rx "$work" "$work/www" && chmod a+r "$work/www/logo.svg"
cat >"$work/nginx.conf" <<CONF
worker_processes auto;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 4096; }
http {
  access_log off;
  client_body_temp_path $work/nginx; proxy_temp_path $work/nginx; fastcgi_temp_path $work/nginx;
  uwsgi_temp_path $work/nginx; scgi_temp_path $work/nginx;
  types { image/svg+xml svg; }
  server { listen 127.0.0.1:$nginx_port; root $work/www; }
}
CONF
nginx -c "$work/nginx.conf" -p "$work/nginx" &
pids="$pids $!"

# Each request a radius and centre not asked before (steps of 0.0001 cm in the radius from 1
# to 5 and 0.001 cm in x from 5 to 16, which single precision tells apart and the limits of
# the page leave as they are), so that every one is drawn, for hours of requests.
new_files() {
  cat >"$work/new-$1.lua" <<LUA
local n = 0
local threads = 0
setup = function(thread) threads = threads + 1; thread:set("first", threads * 100000000) end
request = function()
  n = n + 1
  local i = first + n
  return wrk.format("GET", string.format("/logo.$1?radius=%.4f&x=%.3f", 1 + (i % 40000) / 10000,
                                         5 + math.floor(i / 40000) % 11000 / 1000))
end
LUA
}
new_files svg
new_files pdf
new_files pdfx

# wrk's requests a second, median and 99th percentile.
run() {
  wrk --latency -d"${seconds}s" "$@" 2>&1 |
    awk '/Requests\/sec/ { rate = $2 } / 50%/ { p50 = $2 } / 99%/ { p99 = $2 }
         /Non-2xx|Socket errors/ { errors = errors " " $0 }
         END { printf "%12s/s  median %9s  p99 %9s%s\n", rate, p50, p99, errors }'
}
rate() { echo "$1" | awk '{ print $1 + 0 }'; }
line() { printf '%-52s' "$1"; }

echo "zek-logo serve against nginx, ${seconds} s a run, $(nproc) processors"
start_serve "$bin"
url="http://127.0.0.1:$port"
curl -s -o /dev/null "$url/logo.svg"
etag=$(curl -s -D - -o /dev/null "$url/logo.svg" | awk 'tolower($1) == "etag:" { print $2 }' | tr -d '\r')
for c in 64 256; do
  line "nginx, static SVG, $c connections"
  nginx_line=$(run -t4 -c$c "http://127.0.0.1:$nginx_port/logo.svg"); echo "$nginx_line"
  line "serve, cached SVG, $c connections"
  cache_line=$(run -t4 -c$c "$url/logo.svg"); echo "$cache_line"
  awk -v n="$(rate "$nginx_line")" -v c="$(rate "$cache_line")" 'BEGIN { printf "%52s%.2f of nginx'"'"'s rate\n", "", c / n }'
done
line "serve, repeated SVG (304), 64 connections"
run -t4 -c64 -H "If-None-Match: $etag" "$url/logo.svg"

line "serve, new SVG each request, 16 connections"
svg_line=$(run -t4 -c16 -s "$work/new-svg.lua" "$url/"); echo "$svg_line"
line "serve, new PDF each request, 16 connections"
pdf_line=$(run -t4 -c16 -s "$work/new-pdf.lua" "$url/"); echo "$pdf_line"
line "serve, new print file each request, 16 connections"
run -t4 -c16 -s "$work/new-pdfx.lua" "$url/"
echo "serve's memory after them: $(memory $pid)"
if [ "${ZEK_BENCH_MEMORY_SECONDS:-0}" -gt 0 ]; then
  line "new SVGs for ${ZEK_BENCH_MEMORY_SECONDS} s, 16 connections"
  seconds_before=$seconds
  seconds=$ZEK_BENCH_MEMORY_SECONDS
  run -t4 -c16 -s "$work/new-svg.lua" "$url/"
  seconds=$seconds_before
  echo "serve's memory after them: $(memory $pid)"
fi

line "one more client beside 256 busy kept-alive ones"
wrk -t4 -c256 -d"$((seconds + 2))s" "$url/logo.svg" >/dev/null 2>&1 &
busy=$!
sleep 1
i=0
worst=0
while [ $i -lt 20 ]; do
  took=$(curl -s -o /dev/null -w '%{time_total}' "$url/healthz")
  worst=$(awk -v a="$worst" -v b="$took" 'BEGIN { print (b > a ? b : a) }')
  i=$((i + 1))
  sleep 0.1
done
wait $busy 2>/dev/null || true
awk -v w="$worst" 'BEGIN { printf "slowest of 20: %.1f ms\n", w * 1000 }'

before=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")
python3 "$here/lib/held_clients.py" "$port" 2000 10000 >"$work/held.out" &
held=$!
pids="$pids $held"
while ! grep -q holding "$work/held.out" 2>/dev/null; do sleep 0.2; done
sleep 2
line "cached SVG beside 2000 slow and 10 000 idle, 4 c."
run -t2 -c4 --timeout 10s "$url/logo.svg"
line "healthz beside 2000 slow and 10 000 idle, 4 c."
run -t2 -c4 --timeout 10s "$url/healthz"
after=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")
open=$(curl -s "$url/metrics" | awk '/^zek_logo_connections_open/ { print $2 }')
awk -v a="$after" -v b="$before" -v o="$open" \
  'BEGIN { printf "%s connections open; the server holds %.0f MiB, %.0f MiB more than before them\n", o, a / 1024, (a - b) / 1024 }'
stop $held

stop $pid

if [ -n "$earlier" ]; then
  start_serve "$earlier"
  url="http://127.0.0.1:$port"
  line "earlier build, new SVG each request, 16 connections"
  earlier_svg=$(run -t4 -c16 -s "$work/new-svg.lua" "$url/"); echo "$earlier_svg"
  line "earlier build, new PDF each request, 16 connections"
  earlier_pdf=$(run -t4 -c16 -s "$work/new-pdf.lua" "$url/"); echo "$earlier_pdf"
  echo "earlier build's memory after them: $(memory $pid)"
  awk -v s="$(rate "$svg_line")" -v es="$(rate "$earlier_svg")" -v p="$(rate "$pdf_line")" -v ep="$(rate "$earlier_pdf")" \
    'BEGIN { printf "against the earlier build: new SVGs %.1f times its rate, new PDFs %.1f times\n", s / es, p / ep }'
  stop $pid
fi

if [ -x /usr/bin/python3 ] && command -v chromedriver >/dev/null 2>&1; then
  start_serve "$bin"
  /usr/bin/python3 "$here/serve_page_load.py" "http://127.0.0.1:$port/" || echo "page load: not measured (above)"
  stop $pid
fi

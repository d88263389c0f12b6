#!/bin/sh
# zek-logo serve under load, side by side with Debian's nginx serving the same SVG as a
# static file as Debian configures it (worker_processes auto, sendfile on, access_log off),
# and with an earlier build of zek-logo where nginx has no counterpart (new files), when
# given; on this machine in one run, all on private loopback ports. Each row gives both
# figures and their ratio. Not a test: it prints its figures and judges none.
#
# The client is wrk with ZEK_BENCH_CLIENT_THREADS threads (8 unless set); that it is not the
# limit is shown twice: its threads' share of a core is printed beside each cached row, and
# the cached rows at 64 connections are run again with twice its threads.
#
# The aims:
#   - the cached SVG at 64 and 256 connections: at least nginx's rate;
#   - a new SVG each request at 16 connections: at least the earlier engine's rate, median
#     at most 0.3 ms; a new PDF and a new print file each request beside them;
#   - beside 2000 clients that send a header line a second and 10 000 idle kept-alive
#     ones, a normal request's 99th percentile at most 20 ms, none failing, and the held
#     connections costing at most 256 MiB of the server's memory;
#   - one more client beside 256 busy kept-alive ones answered within 50 ms;
#   - after minutes of new SVGs the server's memory at most the cache's 64 MiB and 64 MiB
#     more than it held at start (ZEK_BENCH_MEMORY_SECONDS=120 runs that long; 0, the
#     default, leaves it out);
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
  sendfile on;
  tcp_nopush on;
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
# An attacker's flood: distinct kits, print files and pictures of 8192 pixels, in turn.
cat >"$work/flood.lua" <<LUA
local n = 0
setup = function(thread) thread:set("first", math.random(100000000)) end
request = function()
  n = n + 1
  local r = 1 + ((first + n) % 40000) / 10000
  local kind = n % 3
  if kind == 0 then return wrk.format("GET", string.format("/kit.zip?radius=%.4f", r)) end
  if kind == 1 then return wrk.format("GET", string.format("/logo.pdfx?radius=%.4f", r)) end
  return wrk.format("GET", string.format("/logo.png?pixels=8192&radius=%.4f", r))
end
LUA

client_threads=${ZEK_BENCH_CLIENT_THREADS:-8}

# run WRK-OPTIONS...: wrk's requests a second, median, 99th percentile and errors, and
# its threads' mean share of a core (from its user and system time).
run() {
  /usr/bin/time -f 'cpu %U %S %e' -o "$work/time" wrk --latency -d"${seconds}s" "$@" >"$work/wrk" 2>&1 || true
  threads=$(echo " $*" | sed -n 's/.* -t\([0-9]*\).*/\1/p')
  awk -v threads="${threads:-1}" '
    /Requests\/sec/ { rate = $2 } / 50%/ { p50 = $2 } / 99%/ { p99 = $2 }
    /Non-2xx|Socket errors/ { errors = errors " " $0 }
    FILENAME ~ /time$/ && $1 == "cpu" { core = ($2 + $3) / $4 / threads * 100 }
    END { printf "%10.0f/s %8s %8s  client %3.0f%%%s\n", rate, p50, p99, core, errors }' "$work/wrk" "$work/time"
}
rate() { echo "$1" | awk '{ print $1 + 0 }'; }
# row WHAT LEFT-LINE RIGHT-LINE: both figures of a row and the right's share of the left's.
row() {
  printf '%-40s %-44s %-44s' "$1" "$(echo "$2" | cut -c1-44)" "$(echo "$3" | cut -c1-44)"
  awk -v l="$(rate "$2")" -v r="$(rate "$3")" 'BEGIN { if (l > 0 && r > 0) printf " %5.2f x\n", r / l; else print "" }'
}
# slowest_healthz URL: the slowest of 20 requests for /healthz, in ms, beside 256 busy
# kept-alive clients asking for the SVG.
slowest_healthz() {
  wrk -t"$client_threads" -c256 -d"$((seconds + 2))s" "$1/logo.svg" >/dev/null 2>&1 &
  busy=$!
  sleep 1
  i=0
  worst=0
  while [ $i -lt 20 ]; do
    took=$(curl -s -o /dev/null -w '%{time_total}' "$1/healthz")
    worst=$(awk -v a="$worst" -v b="$took" 'BEGIN { print (b > a ? b : a) }')
    i=$((i + 1))
    sleep 0.1
  done
  wait $busy 2>/dev/null || true
  awk -v w="$worst" 'BEGIN { printf "%10.1f ms slowest of 20\n", w * 1000 }'
}

echo "zek-logo serve against nginx, ${seconds} s a run, $(nproc) processors, wrk with $client_threads threads"
echo "load before: $(uptime)"
printf '%-40s %-44s %-44s %s\n' "" "nginx (or the earlier build)" "serve" "serve / other"
start_serve "$bin"
url="http://127.0.0.1:$port"
nginx_url="http://127.0.0.1:$nginx_port"
rss_start=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")
curl -s -o /dev/null "$url/logo.svg"
etag=$(curl -s -D - -o /dev/null "$url/logo.svg" | awk 'tolower($1) == "etag:" { print $2 }' | tr -d '\r')
nginx_etag=$(curl -s -D - -o /dev/null "$nginx_url/logo.svg" | awk 'tolower($1) == "etag:" { print $2 }' | tr -d '\r')
for c in 64 256; do
  row "cached SVG, $c connections" "$(run -t"$client_threads" -c$c "$nginx_url/logo.svg")" \
    "$(run -t"$client_threads" -c$c "$url/logo.svg")"
done
row "cached SVG, 64 c., $((client_threads * 2)) client threads" \
  "$(run -t$((client_threads * 2)) -c64 "$nginx_url/logo.svg")" "$(run -t$((client_threads * 2)) -c64 "$url/logo.svg")"
row "repeated SVG (304), 64 connections" "$(run -t"$client_threads" -c64 -H "If-None-Match: $nginx_etag" "$nginx_url/logo.svg")" \
  "$(run -t"$client_threads" -c64 -H "If-None-Match: $etag" "$url/logo.svg")"
row "one more client beside 256 busy ones" "$(slowest_healthz "$nginx_url")" "$(slowest_healthz "$url")"

if [ -n "$earlier" ]; then
  port_now=$port pid_now=$pid
  start_serve "$earlier"
  earlier_url="http://127.0.0.1:$port" earlier_pid=$pid
  port=$port_now pid=$pid_now
fi
for format in svg pdf pdfx; do
  serve_line=$(run -t"$client_threads" -c16 -s "$work/new-$format.lua" "$url/")
  other_line="-"
  [ -n "$earlier" ] && other_line=$(run -t"$client_threads" -c16 -s "$work/new-$format.lua" "$earlier_url/")
  row "new $format each request, 16 c." "$other_line" "$serve_line"
done
[ -n "$earlier" ] && earlier_memory=$(memory $earlier_pid) && stop $earlier_pid
row "memory after them (start $((rss_start / 1024)) MiB)" "${earlier_memory:--}" "$(memory $pid)"
sleep 2
row "memory after 2 s at rest" "-" "$(memory $pid)"
if [ "${ZEK_BENCH_MEMORY_SECONDS:-0}" -gt 0 ]; then
  seconds_before=$seconds
  seconds=$ZEK_BENCH_MEMORY_SECONDS
  row "new SVGs for ${ZEK_BENCH_MEMORY_SECONDS} s, 16 connections" "-" "$(run -t"$client_threads" -c16 -s "$work/new-svg.lua" "$url/")"
  seconds=$seconds_before
  row "memory after them" "-" "$(memory $pid)"
  sleep 3
  row "memory 3 s later" "-" "$(memory $pid)"
fi
curl -s "$url/metrics" | grep '^zek_logo_memory' || true

# Heavy work beside light: new files asked beside a flood of heavy ones, then slow readers
# that each hold a kit.
wrk -t4 -c32 -d"$((seconds * 2 + 4))s" --timeout 20s -s "$work/flood.lua" "$url/" >"$work/flood.out" 2>&1 &
flood=$!
sleep 2
row "new SVG beside a flood of heavy files" "-" "$(run -t"$client_threads" -c16 -s "$work/new-svg.lua" "$url/")"
row "new PDF beside a flood of heavy files" "-" "$(run -t"$client_threads" -c16 -s "$work/new-pdf.lua" "$url/")"
wait $flood 2>/dev/null || true
echo "the flood: $(awk '/Requests\/sec/ { r = $2 } /Non-2xx/ { e = $0 } END { print r "/s" (e ? ", " e : "") }' "$work/flood.out")"
row "memory after the flood" "-" "$(memory $pid)"
python3 "$here/lib/slow_readers.py" "$port" 300 "/kit.zip?x=9" --distinct >"$work/readers.out" &
readers=$!
pids="$pids $readers"
while ! grep -q holding "$work/readers.out" 2>/dev/null; do sleep 0.2; done
sleep 5
row "memory with 300 slow readers of kits" "-" "$(memory $pid)"
row "new SVG beside them" "-" "$(run -t"$client_threads" -c16 -s "$work/new-svg.lua" "$url/")"
stop $readers
sleep 2
row "memory once they left" "-" "$(memory $pid)"

before=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")
python3 "$here/lib/held_clients.py" "$port" 2000 10000 >"$work/held.out" &
held=$!
pids="$pids $held"
while ! grep -q holding "$work/held.out" 2>/dev/null; do sleep 0.2; done
sleep 2
row "cached SVG beside 2000 slow, 10 000 idle" "-" "$(run -t2 -c4 --timeout 10s "$url/logo.svg")"
row "healthz beside 2000 slow, 10 000 idle" "-" "$(run -t2 -c4 --timeout 10s "$url/healthz")"
after=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")
open=$(curl -s "$url/metrics" | awk '/^zek_logo_connections_open/ { print $2 }')
awk -v a="$after" -v b="$before" -v o="$open" \
  'BEGIN { printf "%s connections open; the server holds %.0f MiB, %.0f MiB more than before them\n", o, a / 1024, (a - b) / 1024 }'
stop $held
stop $pid
echo "load after: $(uptime)"

if [ -x /usr/bin/python3 ] && command -v chromedriver >/dev/null 2>&1; then
  start_serve "$bin"
  /usr/bin/python3 "$here/serve_page_load.py" "http://127.0.0.1:$port/" || echo "page load: not measured (above)"
  stop $pid
fi

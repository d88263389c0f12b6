#!/bin/sh
# zek-logo serve under wrk's load, side by side with Debian's nginx serving the same SVG as a
# static file, on this machine in one run, both on private loopback ports. Not a test: it
# prints its figures and judges none. The aims:
#   - an SVG for options not asked before: median at most 3 ms, 99th percentile at most
#     20 ms at 16 connections;
#   - a repeated request (from the cache of finished files, or 304 Not Modified) at least
#     half nginx's rate at 64 connections;
#   - the page's first load in Chromium under 300 ms (bench/serve_page_load.py).
#
#   bench/serve_vs_nginx.sh [PROGRAM [SECONDS]]     (default build/zek-logo, 5 seconds a run)
runs_default=5
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/common.sh"
seconds=$runs
for tool in wrk nginx python3; do
  command -v $tool >/dev/null 2>&1 || { echo "$tool is not installed (scripts/install-deps --tests)" >&2; exit 1; }
done
SOURCE_DATE_EPOCH=0
export SOURCE_DATE_EPOCH

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
serve_port=$(free_port)
nginx_port=$(free_port)

# The access log goes to a file, as under systemd it goes to the journal.
"$bin" serve --listen=127.0.0.1:$serve_port 2>"$work/serve.log" &
serve_pid=$!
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
nginx_pid=$!
trap 'kill $serve_pid $nginx_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
etag=$(python3 -c "
import http.client
c = http.client.HTTPConnection('127.0.0.1', $serve_port)
c.request('GET', '/logo.svg')
print(c.getresponse().getheader('ETag'))")

# Each request a radius not asked before (steps of 0.00001 cm, which single precision
# tells apart), so that every one is drawn.
cat >"$work/new.lua" <<'LUA'
local n = 0
local threads = 0
setup = function(thread) threads = threads + 1; thread:set("first", threads * 100000) end
request = function()
  n = n + 1
  return wrk.format("GET", string.format("/logo.svg?radius=%.5f", 1 + (first + n) / 100000))
end
LUA

# wrk's requests a second, median and 99th percentile.
run() {
  wrk --latency -d"${seconds}s" "$@" 2>&1 |
    awk '/Requests\/sec/ { rate = $2 } / 50%/ { p50 = $2 } / 99%/ { p99 = $2 }
         /Non-2xx|Socket errors/ { errors = errors " " $0 }
         END { printf "%12s/s  median %9s  p99 %9s%s\n", rate, p50, p99, errors }'
}

echo "zek-logo serve against nginx, ${seconds} s a run, $(nproc) processors"
printf '%-46s' "new SVG each request, 16 connections"
run -t4 -c16 -s "$work/new.lua" "http://127.0.0.1:$serve_port/"
printf '%-46s' "nginx, static SVG, 64 connections"
nginx_line=$(run -t4 -c64 "http://127.0.0.1:$nginx_port/logo.svg"); echo "$nginx_line"
printf '%-46s' "serve, repeated SVG (cache), 64 connections"
cache_line=$(run -t4 -c64 "http://127.0.0.1:$serve_port/logo.svg"); echo "$cache_line"
printf '%-46s' "serve, repeated SVG (304), 64 connections"
etag_line=$(run -t4 -c64 -H "If-None-Match: $etag" "http://127.0.0.1:$serve_port/logo.svg"); echo "$etag_line"
rate() { echo "$1" | awk '{ print $1 + 0 }'; }
awk -v n="$(rate "$nginx_line")" -v c="$(rate "$cache_line")" -v e="$(rate "$etag_line")" \
  'BEGIN { printf "rate against nginx: cache %.2f, 304 %.2f\n", c / n, e / n }'

if [ -x /usr/bin/python3 ] && command -v chromedriver >/dev/null 2>&1; then
  /usr/bin/python3 "$here/serve_page_load.py" "http://127.0.0.1:$serve_port/" ||
    echo "page load: not measured (above)"
fi

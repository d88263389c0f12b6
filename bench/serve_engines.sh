#!/bin/sh
# The candidate engines for the web server side by side with nginx's static file and with
# zek-logo serve as built, on this machine in one run: each serves the same SVG from
# memory (bench/engines/*_candidate.cpp, built here), timed with wrk at 64 and 256
# connections, and then asked at 4 connections beside 2000 clients that send a header line
# a second. Not a test: it prints its figures and judges none; bench/serve_engines.txt
# keeps the figures that chose the engine.
#
#   bench/serve_engines.sh [PROGRAM [SECONDS]]     (default build/zek-logo, 5 seconds a run)
runs_default=5
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/common.sh"
seconds=$runs
for tool in wrk nginx python3 g++; do
  command -v $tool >/dev/null 2>&1 || { echo "$tool is not installed (scripts/install-deps --tests)" >&2; exit 1; }
done
threads=${ZEK_BENCH_THREADS:-8}
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# A candidate whose library is not installed (libmicrohttpd-dev) is left out, and said so.
engines="nginx"
g++ -O2 -std=c++20 "$here/engines/beast_candidate.cpp" -o "$work/beast" -lpthread && engines="$engines beast"
if [ -f /usr/include/microhttpd.h ]; then
  g++ -O2 -std=c++20 "$here/engines/microhttpd_candidate.cpp" -o "$work/microhttpd" -lmicrohttpd &&
    engines="$engines microhttpd"
else
  echo "libmicrohttpd is left out: libmicrohttpd-dev is not installed"
fi
engines="$engines zek-logo"
SOURCE_DATE_EPOCH=0 "$bin" make --format=svg >/dev/null
mkdir -p "$work/www" "$work/nginx"
mv ZEK-LOGO.SVG "$work/www/logo.svg"
chmod a+rx "$work" "$work/www" && chmod a+r "$work/www/logo.svg"

pids=""
trap 'for p in $pids; do kill $p 2>/dev/null; done; wait 2>/dev/null; rm -rf "$work"' EXIT

start_nginx() {
  cat >"$work/nginx.conf" <<CONF
worker_processes $threads;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
worker_rlimit_nofile 20000;
events { worker_connections 8192; }
http {
  access_log off;
  client_body_temp_path $work/nginx; proxy_temp_path $work/nginx; fastcgi_temp_path $work/nginx;
  uwsgi_temp_path $work/nginx; scgi_temp_path $work/nginx;
  types { image/svg+xml svg; }
  server { listen 127.0.0.1:$1; root $work/www; }
}
CONF
  nginx -c "$work/nginx.conf" -p "$work/nginx" &
}

run() {
  wrk --latency -d"${seconds}s" "$@" 2>&1 |
    awk '/Requests\/sec/ { rate = $2 } / 50%/ { p50 = $2 } / 99%/ { p99 = $2 }
         /Non-2xx|Socket errors/ { errors = errors " " $0 }
         END { printf "%12s/s  median %9s  p99 %9s%s\n", rate, p50, p99, errors }'
}

echo "serving engines, ${seconds} s a run, $threads threads, $(nproc) processors"
for engine in $engines; do
  port=$(free_port)
  case $engine in
  nginx) start_nginx "$port" ;;
  zek-logo) SOURCE_DATE_EPOCH=0 "$bin" serve --listen=127.0.0.1:$port --threads=$threads 2>/dev/null & ;;
  *) "$work/$engine" "$work/www/logo.svg" "$port" "$threads" & ;;
  esac
  pid=$!
  pids="$pids $pid"
  sleep 1
  url="http://127.0.0.1:$port/logo.svg"
  curl -s -o /dev/null "$url" 2>/dev/null || true
  for connections in 64 256; do
    printf '%-12s %-32s' "$engine" "cached SVG, $connections connections"
    run -t4 -c$connections "$url"
  done
  python3 "$here/lib/held_clients.py" "$port" 2000 0 >"$work/held.out" &
  held=$!
  while ! grep -q holding "$work/held.out" 2>/dev/null; do sleep 0.2; done
  sleep 2
  printf '%-12s %-32s' "$engine" "beside 2000 slow clients, 4 c."
  run -t2 -c4 --timeout 10s "$url"
  kill $held; wait $held 2>/dev/null || true
  kill $pid; wait $pid 2>/dev/null || true
  sleep 1
done

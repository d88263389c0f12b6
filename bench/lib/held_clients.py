"""Holds connections to a server as slow and idle clients do, for the serving benchmarks:
SLOW connections that send a request's header a line a second and never finish it, and
IDLE ones that ask for /healthz once and then stay open, kept alive, saying nothing. Each
closed connection is opened again, so that the count stays. Prints "holding" once all are
open, and on SIGTERM how many the server closed.

usage: held_clients.py PORT SLOW IDLE"""

import resource
import selectors
import signal
import socket
import sys
import time

port, slow_count, idle_count = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
selector = selectors.DefaultSelector()
slow = []
closed = 0
running = True


def stop(*_):
    global running
    running = False


signal.signal(signal.SIGTERM, stop)


def open_connection(kind):
    s = socket.socket()
    s.setblocking(False)
    try:
        s.connect(("127.0.0.1", port))
    except BlockingIOError:
        pass
    selector.register(s, selectors.EVENT_READ, kind)
    return s


def first_bytes(s, kind):
    try:
        if kind == "slow":
            s.send(b"GET /healthz HTTP/1.1\r\nHost: localhost\r\n")
        else:
            s.send(b"GET /healthz HTTP/1.1\r\nHost: localhost\r\n\r\n")
    except OSError:
        pass


def opened(kind, count):
    made = []
    for i in range(count):
        made.append(open_connection(kind))
        if i % 200 == 199:
            time.sleep(0.05)
    time.sleep(0.2)
    for s in made:
        first_bytes(s, kind)
    return made


slow = opened("slow", slow_count)
idle = opened("idle", idle_count)
print("holding", flush=True)
last_line = time.monotonic()
while running:
    for key, _ in selector.select(timeout=0.2):
        s = key.fileobj
        try:
            data = s.recv(65536)
        except OSError:
            data = b""
        if data:
            continue  # the idle clients' answers
        selector.unregister(s)
        s.close()
        closed += 1
        replacement = open_connection(key.data)
        first_bytes(replacement, key.data)
        if key.data == "slow":
            slow = [c for c in slow if c is not s] + [replacement]
    if time.monotonic() - last_line >= 1:
        last_line = time.monotonic()
        for s in slow:
            try:
                s.send(b"X-Line: slowly\r\n")
            except OSError:
                pass
print(f"closed by the server: {closed}", flush=True)

"""Slow readers for the serving benchmarks: COUNT connections that each ask for a file
(the same one, or each a distinct one with --distinct) and then read a few bytes a second,
so that the server holds their answers; prints "holding" once all have asked, and stops on
SIGTERM.

usage: slow_readers.py PORT COUNT PATH [--distinct]"""

import signal
import socket
import sys
import time

port, count, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
distinct = "--distinct" in sys.argv[4:]
running = True


def stop(*_):
    global running
    running = False


signal.signal(signal.SIGTERM, stop)
readers = []
for i in range(count):
    s = socket.socket()
    # A small window, so that the server's answer waits in its own memory, not the system's.
    s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
    s.connect(("127.0.0.1", port))
    target = path + (f"&radius={1 + i / 1000:.3f}" if distinct else "")
    s.sendall(f"GET {target} HTTP/1.1\r\nHost: localhost\r\n\r\n".encode())
    s.setblocking(False)
    readers.append(s)
print("holding", flush=True)
while running:
    for s in readers:
        try:
            s.recv(16)
        except OSError:
            pass
    time.sleep(1)

"""The server against hostile and careless clients, on private instances: malformed and
smuggled requests as raw bytes with the answers each must get, pipelined requests
answered in order, slow clients beside a normal request, the connection limit's 503,
clients that close in the middle of an answer, and the graceful stop under load.

usage: serve_limits.py ZEK-LOGO-BINARY"""

import http.client
import os
import re
import select
import signal
import socket
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from serve_instance import Instance, check, checked, wait_for  # noqa: E402

BINARY = os.path.abspath(sys.argv[1])


def exchange(port, data, wait=3.0):
    """Sends the bytes in one write and reads until the server closes or `wait` passes:
    the answers as (status, headers, body), and whether the server closed."""
    with socket.create_connection(("127.0.0.1", port), timeout=wait) as s:
        s.sendall(data)
        received = b""
        closed = False
        end = time.monotonic() + wait
        try:
            while time.monotonic() < end:
                chunk = s.recv(1 << 16)
                if not chunk:
                    closed = True
                    break
                received += chunk
        except socket.timeout:
            pass
        except ConnectionResetError:
            closed = True
    answers = []
    while received:
        head_end = received.find(b"\r\n\r\n")
        if head_end < 0:
            break
        lines = received[:head_end].decode("latin-1").split("\r\n")
        status = int(lines[0].split(" ")[1])
        headers = {}
        for line in lines[1:]:
            name, _, value = line.partition(":")
            headers[name.strip().lower()] = value.strip()
        length = 0 if status == 304 else int(headers.get("content-length", "0"))
        if data.startswith(b"HEAD"):
            length = 0
        answers.append((status, headers, received[head_end + 4:head_end + 4 + length]))
        received = received[head_end + 4 + length:]
    return answers, closed


def request(path, host="localhost", extra=b""):
    return b"GET " + path.encode() + b" HTTP/1.1\r\nHost: " + host.encode() + b"\r\n" + extra + b"\r\n"


def hostile_requests(server):
    """Each request of the table gets its status, and after a framing error the connection is
    closed at once, whatever follows it."""
    follow = request("/healthz")
    # A request hidden in a field's value so that it starts at byte 4096 of the connection.
    lead = b"GET /healthz HTTP/1.1\r\nHost: localhost\r\nX-Pad: "
    smuggled = lead + b"a" * (4096 - len(lead)) + b"GET /metrics HTTP/1.1\r\nX-After: 1\r\n\r\n"
    table = [
        # (what, bytes, statuses of the answers, closed after them)
        ("two Host fields", b"GET /healthz HTTP/1.1\r\nHost: localhost\r\nHost: evil.example\r\n\r\n" + follow,
         [400], True),
        ("a NUL in a field", b"GET /healthz HTTP/1.1\r\nHost: local\x00host\r\n\r\n" + follow, [400], True),
        ("a bare CR in a field", b"GET /healthz HTTP/1.1\r\nHost: localhost\r\nX: a\rb\r\n\r\n" + follow, [400], True),
        ("a port of letters", request("/healthz", "localhost:abc") + follow, [400], True),
        ("a port beyond 65535", request("/healthz", "localhost:99999") + follow, [400], True),
        ("no version", b"GET /healthz \r\n\r\n" + follow, [400], True),
        ("a line of noise", b"\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\r\n\r\n", [400], True),
        ("a body", b"GET /healthz HTTP/1.1\r\nHost: localhost\r\nContent-Length: 40\r\n\r\n" + follow, [413], True),
        ("a chunked body", b"GET / HTTP/1.1\r\nHost: localhost\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n" + follow,
         [413], True),
        # A coding that does not end in chunked leaves the body's end unknown: what follows
        # could be another request.
        *[(f"a body coded {coding}",
           b"GET /healthz HTTP/1.1\r\nHost: localhost\r\nTransfer-Encoding: " + coding + b"\r\n\r\n" + follow, [400], True)
          for coding in (b"gzip", b"identity", b"chunked, gzip")],
        ("two lengths", b"GET / HTTP/1.1\r\nHost: localhost\r\nContent-Length: 0\r\nContent-Length: 5\r\n\r\n", [400],
         True),
        ("an over-long line", b"GET /" + b"a" * 9000 + b" HTTP/1.1\r\nHost: localhost\r\n\r\n" + follow, [414], True),
        ("over-long fields", b"GET / HTTP/1.1\r\nHost: localhost\r\n" + b"X-Many: aaaaaaaa\r\n" * 600 + b"\r\n", [431],
         True),
        ("a foreign Host", request("/healthz", "rebound.example") + follow, [421], True),
        # A target in absolute form names the host in place of the Host field.
        ("an absolute target", request("http://localhost/healthz", "rebound.example") + follow, [200, 200], False),
        ("an absolute target of a foreign host", request("http://rebound.example/healthz") + follow, [421], True),
        ("an absolute target with a user", request("http://user@localhost/healthz") + follow, [400], True),
        ("a request in a field's value", smuggled, [200], False),
        ("HTTP/1.0 without keep-alive", b"GET /healthz HTTP/1.0\r\nHost: localhost\r\n\r\n", [200], True),
        ("HTTP/1.1 asking to close", request("/healthz", extra=b"Connection: close\r\n") + follow, [200], True),
        ("kept alive", request("/healthz") + follow, [200, 200], False),
    ]
    for what, data, statuses, closed in table:
        answers, was_closed = exchange(server.port, data, wait=2.0)
        got = [a[0] for a in answers]
        check(got == statuses, f"{what}: answers {got}, not {statuses}")
        check(was_closed == closed, f"{what}: the connection is {'closed' if was_closed else 'open'}")
        for status, headers, _ in answers:
            check(headers.get("content-security-policy", "").startswith("default-src 'none'"),
                  f"{what}: {status} without the server's fields")
    answers, _ = exchange(server.port, smuggled, wait=1.0)
    check(len(answers) == 1 and answers[0][2] == b"ok\n", "the hidden request is answered")


def ranges(server):
    """A range is one run of the file or none: many, overlapping or scattered ranges never
    make an answer larger than the file."""
    whole = server.get("/logo.svg?radius=3")[2]
    size = len(whole)
    table = [
        ("bytes=0-99", 206, whole[:100]),
        ("bytes=-50", 206, whole[-50:]),
        ("bytes=0-9,5-19,20-29", 206, whole[:30]),
        ("bytes=100-", 206, whole[100:]),
        ("bytes=0-9,20-29", 200, whole),
        ("bytes=" + ",".join(["0-"] * 1000), 200, whole),
        ("bytes=" + ",".join(f"{i}-{i}" for i in range(17)), 200, whole),
        ("lines=0-9", 200, whole),
        ("bytes=9-0", 200, whole),
        (f"bytes={size}-", 416, b""),
    ]
    for field, status, body in table:
        got, headers, received = server.get("/logo.svg?radius=3", headers={"Range": field})
        check(got == status and received == body, f"Range {field[:40]}: {got} with {len(received)} bytes")
        if got == 206:
            check(headers.get("content-range", "").endswith(f"/{size}"), f"Range {field}: {headers.get('content-range')}")
    got, _, received = server.get("/logo.svg?radius=3", headers={"Range": "bytes=0-9", "If-Range": '"0000000000000000"'})
    check(got == 200 and received == whole, f"Range with another If-Range: {got}")


def pipelined(server):
    """Requests sent in one write, some drawn and some not, are answered in the order asked."""
    paths = []
    for i in range(60):
        paths.append("/healthz" if i % 3 == 0 else f"/logo.svg?radius={1 + i / 100:.2f}" if i % 3 == 1 else "/logo.gif")
    last = request("/healthz", extra=b"Connection: close\r\n")
    answers, _ = exchange(server.port, b"".join(request(p) for p in paths) + last, wait=20.0)
    answers = answers[:-1]
    expected = [200 if p != "/logo.gif" else 404 for p in paths]
    check([a[0] for a in answers] == expected, f"pipelined answers {len(answers)}: {[a[0] for a in answers][-20:]}")
    for path, answer in zip(paths, answers):
        if path.startswith("/logo.svg"):
            check(answer[2] == server.get(path)[2], f"pipelined {path} is another file")
            break
    for count in (1000, 5000):
        answers, _ = exchange(server.port, request("/healthz") * (count - 1) + last, wait=20.0)
        check(len(answers) == count, f"{count} pipelined requests got {len(answers)} answers")


def kept_alive_renders(server):
    """Requests one after another on one kept-alive connection, each a file drawn anew (while
    the next request may already come in), are each answered with their own file."""
    connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=20)
    tags = []
    for i in range(60):
        connection.request("GET", f"/logo.svg?radius={3 + i / 1000:.3f}&x=9.{i:03d}")
        answer = connection.getresponse()
        answer.read()
        tags.append((answer.status, answer.getheader("ETag")))
    connection.close()
    expected = [(200, server.get(f"/logo.svg?radius={3 + i / 1000:.3f}&x=9.{i:03d}")[1].get("etag")) for i in range(60)]
    check(tags == expected, f"kept-alive renders answer other requests: {sum(a != b for a, b in zip(tags, expected))}")


def half_closed(server):
    """A client that shuts its sending side after its request gets its answer whole, drawn or
    from the cache, and the connection closes once it is sent, long before the idle deadline."""
    for what, path in (("drawn", "/logo.svg?radius=3.777"), ("cached", "/logo.svg?radius=3.777"), ("at once", "/healthz")):
        with socket.create_connection(("127.0.0.1", server.port), timeout=10) as s:
            s.sendall(request(path))
            s.shutdown(socket.SHUT_WR)
            start = time.monotonic()
            received = b""
            try:
                while chunk := s.recv(1 << 16):
                    received += chunk
            except OSError:
                pass
            took = time.monotonic() - start
        check(received.startswith(b"HTTP/1.1 200 ") and received.endswith(b"</svg>\n" if "svg" in path else b"ok\n"),
              f"half-closed, {what}: the answer is not whole ({len(received)} bytes)")
        check(took < 3, f"half-closed, {what}: the connection closes after {took:.1f} s")


def closing_clients(server):
    """Clients that close in the middle of a large answer, or before it is drawn, stop
    nothing but their own."""
    for i in range(12):
        with socket.create_connection(("127.0.0.1", server.port), timeout=10) as s:
            s.sendall(request(f"/logo.png?radius={9 + i / 10}&dpi=600"))
            if i % 2:
                s.recv(1000)
            s.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, b"\x01\x00\x00\x00\x00\x00\x00\x00")
    check(server.get("/healthz")[0] == 200 and server.alive(), "a client that closed stopped the server")


def slow_clients():
    """Slow clients that send their headers a line at a time hold no thread: a normal
    request beside them is answered at once, and each is closed at its header deadline."""
    with Instance(BINARY, env={"ZEK_LOGO_HEADER_TIMEOUT": "1500"}) as server:
        slow = []
        for _ in range(300):
            s = socket.create_connection(("127.0.0.1", server.port), timeout=10)
            s.sendall(b"GET /healthz HTTP/1.1\r\nHost: localhost\r\n")
            slow.append(s)
        times = []
        for _ in range(10):
            start = time.monotonic()
            status = server.get("/healthz", timeout=5)[0]
            times.append(time.monotonic() - start)
            check(status == 200, f"beside slow clients /healthz gets {status}")
            for s in slow:
                try:
                    s.send(b"X-Slow: 1\r\n")
                except OSError:
                    pass
            time.sleep(0.05)
        check(max(times) < 0.5, f"beside slow clients /healthz takes {max(times):.2f} s")
        time.sleep(2)
        closed = 0
        for s in slow:
            s.settimeout(2)
            try:
                closed += s.recv(100) == b""
            except OSError:
                closed += 1
            s.close()
        check(closed == len(slow), f"{closed} of {len(slow)} slow clients are closed at the header deadline")
        metrics = server.get("/metrics")[2].decode()
        found = re.search(r"zek_logo_connections_slow_closed_total (\d+)", metrics)
        check(found is not None and int(found.group(1)) >= len(slow), "/metrics does not count the slow clients")


def connection_limit():
    """Beyond --max-connections a new connection gets 503 with Retry-After at once, and is
    counted; once one closes, another is served."""
    with Instance(BINARY, "--max-connections=4") as server:
        held = [http.client.HTTPConnection("127.0.0.1", server.port, timeout=5) for _ in range(4)]
        for connection in held:
            connection.request("GET", "/healthz")
            connection.getresponse().read()
        start = time.monotonic()
        answers, closed = exchange(server.port, request("/healthz"), wait=2.0)
        waited = time.monotonic() - start
        check([a[0] for a in answers] == [503] and answers[0][1].get("retry-after") == "1" and closed,
              f"one more connection gets {[a[0] for a in answers]}, closed {closed}")
        check(waited < 1.5, f"the refusal takes {waited:.2f} s")
        held.pop().close()
        closing = request("/healthz", extra=b"Connection: close\r\n")
        check(wait_for(lambda: [a[0] for a in exchange(server.port, closing, wait=2.0)[0]] == [200], 5),
              "a connection is not served after another closed")
        metrics = held[0]
        metrics.request("GET", "/metrics")
        text = metrics.getresponse().read().decode()
        check(re.search(r"zek_logo_connections_refused_total [1-9]", text) is not None, "refusals are not counted")
        check(re.search(r"zek_logo_connections_open [1-4]\n", text) is not None, "open connections are not counted")
        for connection in held:
            connection.close()


def heavy_share():
    """One client's heavy files beyond its share of the heavy threads get 503 with
    Retry-After at once, while another client's heavy file, asked meanwhile, is drawn; the
    clients are told apart by the trusted proxy's X-Forwarded-For."""
    # Twelve threads: three for heavy files, two of them for one client.
    with Instance(BINARY, "--threads=12", "--max-dpi=2400", "--trust-proxy=127.0.0.1") as server:
        def target(radius):
            return f"/logo.png?dpi=2400&radius={radius}"

        flood = [socket.create_connection(("127.0.0.1", server.port), timeout=60) for _ in range(6)]
        for i, s in enumerate(flood):
            s.sendall(request(target(9 + i / 10), extra=b"X-Forwarded-For: 192.0.2.1\r\n"))
        heads = {s: b"" for s in flood}
        done = set()
        other = None
        while len(done) < len(flood):
            readable, _, _ = select.select([s for s in flood if s not in done], [], [], 60)
            if not readable:
                break
            for s in readable:
                chunk = s.recv(1 << 16)
                heads[s] += chunk
                if not chunk or b"\r\n\r\n" in heads[s]:
                    done.add(s)
            # Once the refusals have come, and while the first client's files are drawn,
            # another client's.
            if len(done) >= 3 and other is None:
                other = server.get(target(8), headers={"X-Forwarded-For": "198.51.100.7"}, timeout=60)[0]
        for s in flood:
            s.close()
        check(other == 200, f"another client's heavy file got {other}")
        statuses = []
        for head in heads.values():
            found = re.match(rb"HTTP/1\.1 (\d{3}) ", head)
            statuses.append(int(found.group(1)) if found else None)
            if found and found.group(1) == b"503":
                check(b"\r\nRetry-After: 1\r\n" in head, "a heavy file beyond the client's share: no Retry-After")
        check(statuses.count(503) >= 3 and set(statuses) <= {200, 503},
              f"one client's six heavy files at once got {statuses}, not at most two drawn")
        check(server.get("/healthz")[0] == 200 and server.stop() == 0, "the server ended badly")


def stop_under_load():
    """SIGTERM while many clients ask: every answer begun is sent whole, and the server
    exits 0 within its 10 seconds."""
    with Instance(BINARY, env={"SOURCE_DATE_EPOCH": "0"}) as server:
        results = []
        going = threading.Event()
        going.set()

        def client(n):
            count = 0
            while going.is_set():
                try:
                    connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=15)
                    for _ in range(20):
                        count += 1
                        connection.request("GET", f"/logo.svg?radius={2 + (n * 1000 + count) / 100000:.5f}")
                        answer = connection.getresponse()
                        body = answer.read()
                        results.append(answer.status == 200 and len(body) == int(answer.getheader("Content-Length")))
                        if answer.getheader("Connection") == "close":
                            break
                    connection.close()
                except (OSError, http.client.HTTPException):
                    time.sleep(0.01)

        threads = [threading.Thread(target=client, args=(n,)) for n in range(16)]
        for thread in threads:
            thread.start()
        time.sleep(1.5)
        start = time.monotonic()
        status = server.stop(signal.SIGTERM, timeout=15)
        took = time.monotonic() - start
        going.clear()
        for thread in threads:
            thread.join(20)
        check(status == 0 and took < 10, f"under load the server exits {status} after {took:.1f} s")
        check(len(results) > 100 and all(results), f"{results.count(False)} of {len(results)} answers cut or refused")


def main():
    with Instance(BINARY) as server:
        hostile_requests(server)
        ranges(server)
        pipelined(server)
        kept_alive_renders(server)
        half_closed(server)
        closing_clients(server)
        check(server.alive() and server.stop() == 0, "the server ended badly")
    slow_clients()
    connection_limit()
    heavy_share()
    stop_under_load()
    return checked("serve limits")


if __name__ == "__main__":
    sys.exit(main())

"""Random and malformed requests to a private server: query strings of mixed parameters,
words, numbers and escapes, and broken request lines and headers. Every answer must be one
of 200, 400, 404, 405, 414, 421 and 431 (413 for a body), no connection may go unanswered, and the server
must stay up and end cleanly (status 0, nothing from a sanitizer).

usage: serve_fuzz.py ZEK-LOGO-BINARY [COUNT]"""

import concurrent.futures
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from serve_instance import Instance  # noqa: E402

BINARY = os.path.abspath(sys.argv[1])
COUNT = int(sys.argv[2]) if len(sys.argv) > 2 else 3000
ALLOWED = {200, 400, 404, 405, 414, 421, 431}

NAMES = ["language", "colours", "colors", "radius", "x", "y", "dpi", "inline", "Radius", "", "size", "x[]", "%00"]
VALUES = ["1", "2", "0", "-1", "bw", "BW", "colour", "color", "red", "", " ", "5", "0.1", "1e1", "1e39", "-1e-39",
          "nan", "inf", "0x10", "+3", "3.", ".5", "1,5", "%", "%zz", "%00", "%FF%FE", "\u00e9", "9" * 60, "10.5 ",
          "300", "600", "601", "2400", "09", "1e2", "<script>", "'\"", "+", "%2B2"]
PATHS = ["/", "/logo.svg", "/logo.ps", "/logo.eps", "/logo.pdf", "/logo.zip", "/healthz", "/metrics", "/nope",
         "/logo.svg/", "//logo.svg", "/LOGO.SVG", "/zek-logo.js", "/zek-logo.css", "/logo.png", "/%2e%2e/etc",
         "/../../etc/passwd", "/logo.svg%00"]
METHODS = ["GET", "HEAD", "GET", "GET", "POST", "PUT", "DELETE", "get", "G\x00T", "BREW", "OPTIONS", "TRACE"]


def random_query(rng):
    parts = []
    for _ in range(rng.randrange(0, 6)):
        name, value = rng.choice(NAMES), rng.choice(VALUES)
        if name in ("dpi",) and rng.random() < 0.7:
            value = str(rng.randrange(5, 700))  # mostly small PNGs, so that the run stays short
        parts.append(name + ("=" + value if rng.random() < 0.9 else ""))
    return "&".join(parts)


def random_request(rng):
    kind = rng.random()
    path = rng.choice(PATHS)
    if path == "/logo.png" or path == "/logo.zip":
        query = "dpi=" + str(rng.randrange(10, 40)) + "&" + random_query(rng).replace("dpi=", "d=")
    else:
        query = random_query(rng)
    target = path + ("?" + query if query or rng.random() < 0.1 else "")
    method = rng.choice(METHODS)
    version = rng.choice(["HTTP/1.1"] * 8 + ["HTTP/1.0", "HTTP/2.0", "HTTP/1", "http/1.1", ""])
    host = rng.choice(["localhost"] * 6 + ["127.0.0.1", "evil.example", "", "[::1]", "localhost:1", "a" * 300])
    headers = [f"Host: {host}"] if rng.random() < 0.95 else []
    if kind < 0.05:
        headers.append("X-Long: " + "b" * rng.randrange(8000, 12000))
    elif kind < 0.08:
        target = "/logo.svg?" + "radius=1&" * rng.randrange(900, 1500)
    elif kind < 0.11:
        headers.append("Content-Length: " + rng.choice(["3", "-1", "x", "99999999999999999999"]))
    elif kind < 0.13:
        headers.append("Transfer-Encoding: chunked")
    elif kind < 0.16:
        headers.append(rng.choice(["NoColon", ": empty", "X:\x01\x02", "If-None-Match: *", "Range: bytes=0-0"]))
    line = f"{method} {target} {version}".encode("utf-8", "surrogateescape")
    if kind > 0.97:
        line = bytes(rng.randrange(1, 256) for _ in range(rng.randrange(1, 80)))
    data = line + b"\r\n" + "".join(h + "\r\n" for h in headers).encode("utf-8", "surrogateescape") + b"\r\n"
    if "Content-Length: 3" in headers:
        data += b"abc"
    return data


def main():
    rng = random.Random(int(os.environ.get("ZEK_FUZZ_SEED", "21")))
    requests = [random_request(rng) for _ in range(COUNT)]
    failures = []
    with Instance(BINARY) as server:
        with concurrent.futures.ThreadPoolExecutor(8) as pool:
            statuses = list(pool.map(lambda data: server.raw(data, timeout=20), requests))
        for data, status in zip(requests, statuses):
            # A request with a body is refused as such (413), and one that names a range of a
            # file is answered in part (206), which a client may fetch piecewise.
            body = b"Content-Length:" in data or b"Transfer-Encoding:" in data
            if status not in ALLOWED and not (status == 413 and body) and not (status == 206 and b"Range:" in data):
                failures.append(f"{status} for {data[:200]!r}")
        if not server.alive():
            failures.append("the server ended")
        elif server.get("/healthz")[0] != 200:
            failures.append("the server does not answer /healthz after the run")
        status = server.stop()
        if status != 0:
            failures.append(f"the server exits {status}")
        sanitizer = [line for line in server.log if "Sanitizer" in line or "runtime error" in line]
        failures += sanitizer[:5]
    for failure in failures[:30]:
        print("FAIL:", failure)
    counts = {}
    for status in statuses:
        counts[status] = counts.get(status, 0) + 1
    print("statuses:", ", ".join(f"{k}: {v}" for k, v in sorted(counts.items(), key=lambda kv: str(kv[0]))))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

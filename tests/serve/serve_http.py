"""The server's routes, answers and headers, checked with a plain HTTP client against a
private instance: the files equal make's byte for byte, every refusal has its status and
reason, and SIGTERM lets a slow PNG finish before the server exits 0.

usage: serve_http.py ZEK-LOGO-BINARY"""

import concurrent.futures
import http.client
import io
import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from serve_instance import Instance, check, checked, wait_for  # noqa: E402

BINARY = os.path.abspath(sys.argv[1])
EPOCH = {"SOURCE_DATE_EPOCH": "1700000000"}
FORMATS = ["ps", "eps", "pdf", "svg", "png"]
TYPES = {"ps": "application/postscript", "eps": "application/postscript", "pdf": "application/pdf",
         "svg": "image/svg+xml", "png": "image/png", "zip": "application/zip"}
SECURITY = {
    "content-security-policy": "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' "
                               "data: blob:; connect-src 'self'; manifest-src 'self'; form-action 'self'; frame-ancestors 'none'; "
                               "base-uri 'none'",
    "x-content-type-options": "nosniff",
    "referrer-policy": "no-referrer",
}


def make_files(query, formats=FORMATS):
    """make's files for the options of a query such as "radius=4&colours=bw", each made by
    a run of its own (`make --format=svg`)."""
    options = ["--" + item for item in query.split("&") if item]
    files = {}
    with tempfile.TemporaryDirectory() as folder:
        for f in formats:
            subprocess.run([BINARY, "make", "--format=" + f, *options], cwd=folder, check=True,
                           env={**os.environ, **EPOCH}, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            files[f] = open(os.path.join(folder, "ZEK-LOGO." + f.upper()), "rb").read()
    return files


def secure(headers, what):
    for name, value in SECURITY.items():
        check(headers.get(name) == value, f"{what}: {name} is {headers.get(name)!r}")


def files_equal_make(server):
    table = ["", "language=2&colours=bw&radius=4&x=10.5&y=10", "radius=1.17&dpi=48", "colours=color&radius=0.1&x=0&y=0",
             "language=2&radius=10&dpi=72", "radius=3.5&x=17.2&y=25.8&dpi=150"]
    for query in table:
        expected = make_files(query)
        for f in FORMATS:
            status, headers, body = server.get(f"/logo.{f}?{query}")
            check(status == 200 and body == expected[f], f"/logo.{f}?{query} differs from make's file")
            check(headers.get("content-type") == TYPES[f], f"/logo.{f}: type {headers.get('content-type')}")
            # Named by what it is, so that the files of other options do not replace it.
            check(re.fullmatch(rf'attachment; filename="ZEK-LOGO-(EN|NB)-(BW|COLOUR)-R[0-9.]+[-A-Z0-9.]*\.{f.upper()}"',
                               headers.get("content-disposition", "")) is not None,
                  f"/logo.{f}: disposition {headers.get('content-disposition')}")
        status, headers, body = server.get(f"/logo.zip?{query}")
        check(status == 200 and headers.get("content-type") == TYPES["zip"], f"/logo.zip?{query}: {status}")
        with zipfile.ZipFile(io.BytesIO(body)) as archive:
            check(archive.namelist() == ["ZEK-LOGO." + f.upper() for f in FORMATS], f"zip holds {archive.namelist()}")
            for f in FORMATS:
                check(archive.read("ZEK-LOGO." + f.upper()) == expected[f], f"zip's {f} differs from make's file")
        check(server.get(f"/logo.zip?{query}")[2] == body, "the same ZIP twice differs")


def run_in_folder(*args):
    """The files that one run of the program writes into a fresh folder, by their paths."""
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([BINARY, *args], cwd=folder, check=True, env={**os.environ, **EPOCH},
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return {os.path.relpath(os.path.join(top, name), folder): open(os.path.join(top, name), "rb").read()
                for top, _, names in os.walk(folder) for name in names}


def every_file_equals_the_command_line(server):
    """The versions, the mark, the canvases, the print file's options, the icon, the
    sticker and the kit: each route's bytes are what the command line writes."""
    table = [
        ("/logo.pdfx?colours=bw&bleed=3&spot=1&radius=4", ["make", "--format=pdfx", "--colours=bw", "--bleed=3", "--spot",
                                                           "--radius=4"], "ZEK-LOGO-CMYK.PDF", "application/pdf"),
        ("/logo.pdfx?radius=2,5&spot=1", ["make", "--format=pdfx", "--radius=2.5", "--spot"], "ZEK-LOGO-CMYK.PDF",
         "application/pdf"),
        ("/logo.ico?colours=reversed", ["make", "--format=ico", "--colours=reversed"], "ZEK-LOGO.ICO",
         "image/vnd.microsoft.icon"),
        ("/logo.png?colours=white&mark=1&pixels=1200x630&background=%23102030",
         ["make", "--format=png", "--colours=white", "--mark", "--pixels=1200x630", "--background=#102030"],
         "ZEK-LOGO.PNG", "image/png"),
        ("/logo.svg?colours=black&background=white", ["make", "--format=svg", "--colours=black", "--background=white"],
         "ZEK-LOGO.SVG", "image/svg+xml"),
        ("/logo.ps?paper=letter&colours=black&x=5", ["make", "--format=ps", "--paper=letter", "--colours=black",
                                                     "--x=5"], "ZEK-LOGO.PS", "application/postscript"),
        ("/sticker.pdf?language=2&radius=3", ["kit", "--language=2", "--radius=3"],
         "ZEK-LOGO-KIT/print/ZEK-LOGO-STICKER.PDF", "application/pdf"),
        ("/kit.zip?language=2&radius=3&colours=bw", ["kit", "--zip", "--language=2", "--radius=3"], "ZEK-LOGO-KIT.ZIP",
         "application/zip"),
        ("/kit.zip?radius=0.1", ["kit", "--zip", "--radius=0.1"], "ZEK-LOGO-KIT.ZIP", "application/zip"),
    ]
    names = set()
    for target, args, path, media in table:
        expected = run_in_folder(*args)[path]
        status, headers, body = server.get(target)
        check(status == 200 and body == expected, f"{target} differs from {' '.join(args)} ({status}, {len(body)} "
                                                  f"bytes, not {len(expected)})")
        check(headers.get("content-type") == media, f"{target}: type {headers.get('content-type')}")
        name = re.fullmatch(r'attachment; filename="([-A-Z0-9.]+)"', headers.get("content-disposition", ""))
        check(name is not None, f"{target}: disposition {headers.get('content-disposition')}")
        names.add(name and name.group(1))
    check(len(names) == len(table), f"two files of other options have one name: {sorted(map(str, names))}")
    # The page's own icons, manifest and social card are the kit's, for the default logo.
    kit = run_in_folder("kit")
    for target, path, media in [("/favicon.ico", "web/favicon.ico", "image/vnd.microsoft.icon"),
                                ("/apple-touch-icon.png", "web/apple-touch-icon.png", "image/png"),
                                ("/site.webmanifest", "web/site.webmanifest", "application/manifest+json"),
                                ("/social-card.png", "social/ZEK-LOGO-CARD-1200X630.PNG", "image/png")]:
        status, headers, body = server.get(target)
        check(status == 200 and body == kit["ZEK-LOGO-KIT/" + path] and headers.get("content-type") == media,
              f"{target} is not the kit's {path} ({status}, {headers.get('content-type')})")
    status, _, body = server.get("/", headers={"Host": "logo.example"})
    check('<meta property="og:image" content="http://logo.example/social-card.png">' in body.decode(),
          "the page names no social card")


def kit_files_on_their_own(server):
    """Each file of the kit at /kit/<its path> is the command line's kit's, byte for byte,
    under its name in the kit and a type of its own, for the wording and radius of the query;
    the page links its templates and pictures there."""
    kit = run_in_folder("kit", "--language=2", "--radius=3")
    prefix = "ZEK-LOGO-KIT/"
    for path in sorted(kit):
        inside = path[len(prefix):]
        status, headers, body = server.get(f"/kit/{inside}?language=2&radius=3&colours=bw")
        check(status == 200 and body == kit[path], f"/kit/{inside} differs from the kit's ({status}, {len(body)} bytes)")
        check(headers.get("content-disposition") == f'attachment; filename="{os.path.basename(inside)}"',
              f"/kit/{inside}: disposition {headers.get('content-disposition')}")
        check(headers.get("content-type", "application/octet-stream") != "application/octet-stream",
              f"/kit/{inside}: type {headers.get('content-type')}")
    status, headers, _ = server.get("/kit/slides/ZEK-SLIDES-DARK.PPTX?radius=3")
    check(headers.get("content-type") == "application/vnd.openxmlformats-officedocument.presentationml.presentation",
          f"the PPTX's type is {headers.get('content-type')}")
    status, _, _ = server.get("/kit/slides/ZEK-SLIDES-DARK.PPTX?radius=x")
    check(status == 400, f"a refused radius gives {status}")
    status, _, _ = server.get("/kit/member/SIGNATURE.HTML")
    check(status == 404, f"a member's item without their lines gives {status}")
    status, _, page = server.get("/?lang=nb")
    links = re.findall(r'<a data-path="(/kit/[^"]+)" href="([^"]+)"', page.decode())
    check(len(links) > 0 and "Maler og bilder" in page.decode(), "the Bokmål page lists no templates and pictures")
    for path, href in links:
        status, _, _ = server.get(href.replace("&amp;", "&"), method="HEAD")
        check(status == 200 and prefix + path[len("/kit/"):] in kit, f"the page's {href} gives {status}")


def post(server, target, body, content_type="application/x-www-form-urlencoded"):
    """(status, headers, body) of a POST of `body` (bytes)."""
    connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=30)
    try:
        connection.request("POST", target, body=body, headers={"Content-Type": content_type})
        answer = connection.getresponse()
        return answer.status, {k.lower(): v for k, v in answer.getheaders()}, answer.read()
    finally:
        connection.close()


def member_items(server):
    """A POST of a member's lines gives their items, as kit --name/--role/--contact makes
    them, and keeps nothing of them: not in the log, not in the metrics. A body beyond the
    bound, one of unknown length and a refused line are refused, the line's reason in the
    page's language."""
    name, role, contact = "Åse Næss-Øvergård", "Kasserer", ["+47 900 00 000", "aase@example.org"]
    form = urllib.parse.urlencode([("name", name), ("role", role), ("contact", "\r\n".join(contact))]).encode()
    status, headers, body = post(server, "/member.zip?language=2&radius=3&lang=nb", form)
    check(status == 200 and headers.get("content-type") == "application/zip", f"the member's items: {status} {body[:200]}")
    check(headers.get("cache-control") == "no-store", f"the member's items are kept: {headers.get('cache-control')}")
    kit = run_in_folder("kit", "--language=2", "--radius=3", f"--name={name}", f"--role={role}",
                        *[f"--contact={line}" for line in contact])
    with zipfile.ZipFile(io.BytesIO(body)) as archive:
        got = {entry: archive.read(entry) for entry in archive.namelist()}
    mine = {path: bytes_ for path, bytes_ in kit.items() if path.startswith("ZEK-LOGO-KIT/member/")}
    check(got == mine, f"the items differ from the kit's member/: {sorted(got)} and {sorted(mine)}")
    check(name in got.get("ZEK-LOGO-KIT/member/SIGNATURE.TXT", b"").decode(), "the signature has not the name")

    big = b"name=" + b"a" * 5000
    check(server.raw(b"POST /member.zip HTTP/1.1\r\nHost: localhost\r\nContent-Type: application/x-www-form-urlencoded"
                     b"\r\nContent-Length: %d\r\n\r\n" % len(big) + big) == 413, "a body beyond the bound")
    check(server.raw(b"POST /member.zip HTTP/1.1\r\nHost: localhost\r\nTransfer-Encoding: chunked\r\n\r\n"
                     b"5\r\nname=\r\n0\r\n\r\n") == 413, "a chunked body")
    for target, fields, said in [
        ("/member.zip?lang=nb", [("name", "Åse 中")], "har et tegn som kortets skrift ikke tegner (U+4E2D)"),
        ("/member.zip?lang=en", [("name", "Åse 中")], "the name holds a character that the card's font does not draw"),
        ("/member.zip", [("role", role)], "the member's name is missing"),
        ("/member.zip", [("name", "W" * 60)], "shorten it"),
        ("/member.zip", [("name", name), ("contact", "1\n2\n3\n4\n5")], "5 contact lines are given"),
        ("/member.zip", [("name", name), ("title", "x")], "no field title"),
        ("/member.zip?radius=x", [("name", name)], "Radius"),
    ]:
        status, _, body = post(server, target, urllib.parse.urlencode(fields).encode())
        check(status == 400 and said in body.decode(), f"{fields} at {target}: {status} {body.decode()!r}")
    status, _, _ = post(server, "/member.zip", b"name=x", "text/plain")
    check(status == 415, f"a body that is no form: {status}")
    status, headers, _ = server.get("/member.zip")
    check(status == 405 and headers.get("allow") == "POST", f"a GET of the member's items: {status}")
    status, _, _ = post(server, "/logo.svg", b"name=x")
    check(status == 405, f"a POST elsewhere: {status}")

    _, _, metrics = server.get("/metrics")
    time.sleep(0.5)
    told = "\n".join(server.log) + metrics.decode()
    for part in [name, role, *contact, "Åse", "N%C3%A6ss", "aase%40example.org", "900 00", "W" * 10]:
        check(part not in told, f"the log or the metrics hold {part!r}")


def concurrent_renders(server):
    """Files drawn at the same time on many threads are each what make draws alone."""
    queries = [f"radius={2 + i / 10}&x={8 + i / 7:.3f}&colours={'bw' if i % 2 else 'colour'}" for i in range(16)]
    formats = ["svg", "eps", "pdf"]
    with concurrent.futures.ThreadPoolExecutor(16) as pool:
        answers = list(pool.map(lambda qf: server.get(f"/logo.{qf[1]}?{qf[0]}"),
                                [(q, f) for q in queries for f in formats]))
    expected = {q: make_files(q, formats) for q in queries}
    for (q, f), (status, _, body) in zip([(q, f) for q in queries for f in formats], answers):
        check(status == 200 and body == expected[q][f], f"concurrent /logo.{f}?{q} differs from make's file")


def headers_and_caching(server):
    status, headers, body = server.get("/logo.svg?radius=25&x=-3")
    check(status == 200, f"limited radius: {status}")
    check(headers.get("zek-limited") == "radius 25 limited to 10, x -3 limited to 10",
          f"Zek-Limited is {headers.get('zek-limited')!r}")
    etag = headers.get("etag", "")
    check(re.fullmatch(r'"[0-9a-f]{16}"', etag) is not None, f"ETag {etag!r}")
    check(re.fullmatch(r"public, max-age=\d+", headers.get("cache-control", "")) is not None,
          f"Cache-Control {headers.get('cache-control')!r}")
    same = server.get("/logo.svg?radius=10&x=10")
    check(same[1].get("etag") == etag and same[2] == body, "the same limited options give another file")
    check(server.get("/logo.svg?radius=4")[1].get("etag") != etag, "other options give the same ETag")
    check(server.get("/logo.png?radius=10&x=10&dpi=100")[1].get("etag") !=
          server.get("/logo.png?radius=10&x=10&dpi=101")[1].get("etag"), "the PNG's ETag ignores the dpi")
    status, headers304, body304 = server.get("/logo.svg?radius=10&x=10", headers={"If-None-Match": etag})
    check(status == 304 and body304 == b"" and headers304.get("etag") == etag, f"If-None-Match gives {status}")
    secure(headers304, "304")
    for listed in [f'"0000000000000000", W/{etag}', "*"]:
        check(server.get("/logo.svg?radius=10&x=10", headers={"If-None-Match": listed})[0] == 304,
              f"If-None-Match: {listed} gives no 304")
    check(server.get("/logo.svg?radius=10&x=10", headers={"If-None-Match": '"0000000000000000"'})[0] == 200,
          "another tag gives no file")
    status, inline, _ = server.get("/logo.svg?inline=1")
    check(status == 200 and not inline.get("content-disposition", "").startswith("attachment"),
          f"inline=1 gives {inline.get('content-disposition')!r}")

    status, head, body = server.get("/logo.png?radius=2", method="HEAD")
    _, full, full_body = server.get("/logo.png?radius=2")
    check(status == 200 and body == b"", "HEAD has a body")
    check(head.get("content-length") == str(len(full_body)) and head.get("etag") == full.get("etag"),
          "HEAD's headers differ from GET's")
    check(head.get("content-type") == "image/png", "HEAD's type")


def refusals(server):
    reasons = [
        ("/logo.svg?radius=abc", 'radius takes a number of cm, not "abc"'),
        ("/logo.svg?x=1,000", 'x takes a number of cm, and "1,000" could be 1000 or 1.000: write it without the comma,'
                              ' or with a point'),
        ("/logo.svg?radius=3=7", 'radius takes a number of cm, not "3=7"'),
        ("/logo.svg?radius=3%26radius=7", 'radius takes a number of cm, not "3&radius=7"'),
        ("/logo.svg?radius=3;x=7", 'radius takes a number of cm, not "3;x=7"'),
        ("/logo.svg?radius", "radius needs a value"),
        ("/logo.svg??radius=4", 'unknown parameter "?radius"; did you mean radius?'),
        ("/logo.png?y=nan", 'y takes a number of cm, not "nan"'),
        ("/logo.svg?language=3", 'language takes 1 or en, 2 or nb, not "3"'),
        ("/logo.svg?colours=red", 'colours takes bw, colour, black, white or reversed, not "red"'),
        ("/logo.svg?colors=", "colours needs a value"),
        ("/logo.png?dpi=9", 'dpi takes a whole number from 10 to 2400, not "9"'),
        ("/logo.png?dpi=1e3", 'dpi takes a whole number from 10 to 2400, not "1e3"'),
        ("/logo.png?dpi=700", "dpi 700 is above this server's 600"),
        ("/logo.svg?size=3", 'unknown parameter "size"'),
        ("/logo.svg?radius=1&radius=2", "radius is given twice"),
        ("/logo.svg?radius=4&radius=4", "radius is given twice"),
        ("/logo.svg?colours=bw&colors=bw", "colours is given twice"),
        ("/logo.svg?inline=maybe", 'inline takes yes or no (or 1 or 0, true or false, on or off), not "maybe"'),
        ("/logo.png?pixels=300&dpi=300", "pixels and dpi exclude each other"),
        ("/logo.png?pixels=15", 'pixels takes N or WxH pixels, each from 16 to 8192, not "15"'),
        ("/logo.svg?mark=2", 'mark takes yes or no (or 1 or 0, true or false, on or off), not "2"'),
        ("/logo.pdfx?bleed=26", 'bleed takes a number of mm from 0 to 25, not "26"'),
        ("/logo.ps?paper=a3", 'paper takes a4 or letter, not "a3"'),
        ("/logo.svg?colours=white&background=white",
         "the white logo does not show on a white ground (--background=white)"),
    ]
    for target, reason in reasons:
        status, headers, body = server.get(target)
        check(status == 400 and body.decode().strip() == reason, f"{target}: {status} {body!r}, not {reason!r}")
        check(headers.get("content-type", "").startswith("text/plain"), f"{target}: type {headers.get('content-type')}")
        secure(headers, target)
    check(server.get("/logo.svg?radius=%20%202%20")[0] == 200, "blanks around a number are refused")
    check(server.get("/logo.svg?colours=BW&language=2")[0] == 200, "words in capitals are refused")
    check(server.get("/logo.svg?radius=")[0] == 400, "an empty number is taken")
    check(server.get("/logo.svg?x=1,5")[2] == server.get("/logo.svg?x=1.5")[2], "a decimal comma is not a point")

    status, headers, _ = server.get("/logo.gif")
    check(status == 404, f"unknown path: {status}")
    secure(headers, "404")
    for method in ["POST", "PUT", "DELETE", "OPTIONS", "PATCH"]:
        status, headers, _ = server.get("/", method=method)
        check(status == 405 and headers.get("allow") == "GET, HEAD", f"{method}: {status} {headers.get('allow')}")
        secure(headers, method)
    check(server.raw(b"BREW / HTTP/1.1\r\nHost: localhost\r\n\r\n") == 405, "an unknown method is not 405")
    status, headers, _ = server.get("/healthz", headers={"Host": "rebound.example"})
    check(status == 421, f"a foreign Host gives {status}")
    secure(headers, "421")
    for host in ["localhost", f"localhost:{server.port}", "LOCALHOST.", f"127.0.0.1:{server.port}", "logo.example"]:
        check(server.get("/healthz", headers={"Host": host})[0] == 200, f"Host {host} is refused")
    check(server.raw(b"GET /healthz HTTP/1.1\r\nHost: 127.0.0.2\r\n\r\n") == 421, "another address is served")
    check(server.raw(b"GET /healthz HTTP/1.0\r\n\r\n") == 400, "a request without Host is served")
    check(server.raw(b"GET /" + b"a" * 9000 + b" HTTP/1.1\r\nHost: localhost\r\n\r\n") == 414, "overlong line")
    check(server.raw(b"GET / HTTP/1.1\r\nHost: localhost\r\nX: " + b"a" * 9000 + b"\r\n\r\n") == 431,
          "overlong header")
    check(server.raw(b"GET / HTTP/1.1\r\nHost: localhost\r\nContent-Length: 5\r\n\r\nhello") == 413, "a body")
    check(server.raw(b"GET / HTTP/1.1\r\nHost: localhost\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n")
          == 413, "a chunked body")


def slow_client(server):
    """A client that stops in the middle of its request is dropped at the header deadline
    of 10 seconds, and the server goes on answering the others meanwhile."""
    with socket.create_connection(("127.0.0.1", server.port), timeout=15) as s:
        s.sendall(b"GET /healthz HTT")
        start = time.monotonic()
        check(server.get("/healthz")[0] == 200, "a stalled client keeps the others waiting")
        try:
            closed = s.recv(100) == b""
        except OSError:
            closed = True
        waited = time.monotonic() - start
        check(closed and 9 <= waited <= 11, f"a stalled client is dropped after {waited:.1f} s")


def other_routes(server):
    status, headers, body = server.get("/healthz")
    check(status == 200 and body.strip() == b"ok", f"/healthz: {status} {body!r}")
    secure(headers, "/healthz")
    status, headers, body = server.get("/")
    page = body.decode()
    check(status == 200 and headers.get("content-type") == "text/html; charset=utf-8", f"/: {status}")
    secure(headers, "/")
    for name in ["language", "colours", "radius", "x", "y", "dpi"]:
        check(f'name="{name}"' in page, f"the page has no field {name}")
    for resource in re.findall(r'(?:src|href)="([^"]+)"', page):
        check(resource.startswith("/"), f"the page refers elsewhere: {resource}")
        status, headers, _ = server.get(resource.replace("&amp;", "&"))
        check(status == 200, f"the page's {resource} gives {status}")
    check(re.search(r"<script>|<style|style=| on[a-z]+=", page) is None, "the page has inline script or style")
    check(server.get("/zek-logo.js")[1].get("content-type", "").startswith("text/javascript"), "the script's type")
    check(server.get("/zek-logo.css")[1].get("content-type", "").startswith("text/css"), "the style sheet's type")
    status, _, body = server.get("/?radius=25&language=2")
    check(status == 200 and "Radius: 25 cm is more than 10 cm; 10 cm is used" in body.decode() and
          'value="25"' in body.decode(), "the page without script does not show the options asked")
    check('id="language-2" name="language" value="2" checked' in body.decode(), "the page forgets the language")
    status, _, body = server.get("/?x=%3Cb%3E")
    check(status == 400 and "Centre from the left edge: \u201c&lt;b&gt;\u201d is not a number of cm" in body.decode(),
          "the page does not tell the fault, escaped")

    status, headers, body = server.get("/metrics")
    text = body.decode()
    check(status == 200 and headers.get("content-type", "").startswith("text/plain; version=0.0.4"), "/metrics type")
    check(re.search(r'zek_logo_requests_total\{route="/logo.svg",status="200"\} [1-9]', text) is not None,
          "/metrics does not count the SVG requests")
    check(re.search(r'zek_logo_requests_total\{route="/logo.svg",status="400"\} [1-9]', text) is not None,
          "/metrics does not count the refusals")
    check(re.search(r'zek_logo_render_seconds_bucket\{le="\+Inf"\} [1-9]', text) is not None and
          "zek_logo_render_seconds_count" in text, "/metrics has no render histogram")
    check(any(re.fullmatch(r'zek-logo: 127\.0\.0\.1 "GET /healthz HTTP/1\.1" 200 3', line) for line in server.log),
          "no access-log line for /healthz")


def answers_sent_again(server):
    """An answer sent again from the loop's memory to the same request within a second is the
    same, counted and logged each time; a request that differs in its Host, method,
    condition or range gets its own answer."""
    target = "/logo.svg?radius=6.25"

    def count():
        text = server.get("/metrics")[2].decode()
        found = re.search(r'zek_logo_requests_total\{route="/logo.svg",status="200"\} (\d+)', text)
        return int(found.group(1)) if found else 0

    before = count()
    connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=10)
    answers = []
    for _ in range(6):
        connection.request("GET", target)
        answer = connection.getresponse()
        answers.append((answer.status, sorted(answer.getheaders()), answer.read()))
    check(all(a == answers[0] for a in answers) and answers[0][0] == 200, "an answer sent again differs")
    etag = dict((k.lower(), v) for k, v in answers[0][1])["etag"]
    table = [
        ({"If-None-Match": etag}, "GET", 304, b""),
        ({"Range": "bytes=0-4"}, "GET", 206, answers[0][2][:5]),
        ({}, "HEAD", 200, b""),
        ({"Host": "rebound.example"}, "GET", 421, None),
    ]
    for headers, method, status, body in table:
        connection.request(method, target, headers=headers)
        answer = connection.getresponse()
        got = answer.read()
        check(answer.status == status and (body is None or got == body),
              f"after answers sent again, {method} {headers}: {answer.status} with {len(got)} bytes")
        if answer.getheader("Connection") == "close":
            connection.close()
            connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=10)
    connection.close()
    check(count() - before >= 7, f"answers sent again are counted {count() - before} times, not 7")
    time.sleep(0.3)
    lines = [line for line in server.log if f'"GET {target} HTTP/1.1" 200 ' in line]
    check(len(lines) >= 6, f"answers sent again have {len(lines)} log lines, not 6")


def graceful_stop():
    """With one render at a time, PNGs asked at once wait their turn, and those that would
    wait more than a second get 503 with Retry-After; SIGTERM while they are drawn lets each
    finish and be sent whole, then the server exits 0."""
    # Each PNG from a client of its own, as one client has only one large PNG drawn at once.
    with Instance(BINARY, "--threads=1", "--max-dpi=2400", "--trust-proxy=127.0.0.1", env=EPOCH) as server:
        answers = {}

        def ask(radius):
            answers[radius] = server.get(f"/logo.png?radius={radius}&dpi=2400",
                                         headers={"X-Forwarded-For": f"192.0.2.{round(radius * 10)}"})

        first = threading.Thread(target=ask, args=(10,))
        first.start()
        check(wait_for(lambda: "zek_logo_renders_in_progress 1" in server.get("/metrics")[2].decode(), 30),
              "the slow PNG is not drawn")
        others = [threading.Thread(target=ask, args=(9.9 - i / 10,)) for i in range(12)]
        for thread in others:
            thread.start()
        time.sleep(0.2)
        server.process.send_signal(signal.SIGTERM)
        for thread in [first, *others]:
            thread.join(120)
        status = server.stop()
        png = answers.get(10, (None, {}, b""))
        check(png[0] == 200 and png[2][:8] == b"\x89PNG\r\n\x1a\n" and
              len(png[2]) == int(png[1].get("content-length", -1)), f"the PNG in flight got {png[0]}")
        statuses = sorted(answer[0] for answer in answers.values())
        check(set(statuses) <= {200, 503} and len(statuses) == 13, f"the PNGs asked at once got {statuses}")
        check(503 in statuses, f"no PNG waited too long for its turn: {statuses}")
        check(all(answer[1].get("retry-after") == "1" for answer in answers.values() if answer[0] == 503),
              "a 503 has no Retry-After")
        check(status == 0, f"the server exits {status} after SIGTERM")
    with Instance(BINARY) as server:
        check(server.stop(signal.SIGINT) == 0, "the server does not exit 0 on SIGINT")


def command_line():
    """Bad options end with make's kind of one-line reason and status 2, an address that
    cannot be had with status 1, before anything is served."""
    for options, reason in [(["--listen=8080"], "--listen takes HOST:PORT"), (["--listen=[::1:80"], "--listen takes"),
                            (["--threads=0"], "--threads takes a whole number from 1 to 256"),
                            (["--max-dpi=5000"], "--max-dpi takes a whole number from 10 to 2400"),
                            (["--allow-host="], "--allow-host needs a value"), (["--port=1"], "unknown option --port")]:
        run = subprocess.run([BINARY, "serve", *options], capture_output=True, text=True, timeout=20)
        check(run.returncode == 2 and run.stderr.startswith("zek-logo: " + reason),
              f"serve {options}: {run.returncode} {run.stderr!r}")
    with Instance(BINARY) as server:
        taken = subprocess.run([BINARY, "serve", f"--listen=127.0.0.1:{server.port}"], capture_output=True,
                               text=True, timeout=20)
        check(taken.returncode == 1 and "cannot listen on 127.0.0.1:" in taken.stderr,
              f"a port in use: {taken.returncode} {taken.stderr!r}")
    run = subprocess.run([BINARY, "serve"], capture_output=True, text=True, timeout=20,
                         env={**os.environ, "SOURCE_DATE_EPOCH": "soon"})
    check(run.returncode == 2, f"a malformed SOURCE_DATE_EPOCH: {run.returncode}")


def main():
    command_line()
    with Instance(BINARY, "--allow-host=logo.example", env=EPOCH) as server:
        files_equal_make(server)
        every_file_equals_the_command_line(server)
        kit_files_on_their_own(server)
        member_items(server)
        concurrent_renders(server)
        headers_and_caching(server)
        refusals(server)
        other_routes(server)
        answers_sent_again(server)
        slow_client(server)
        check(server.alive(), "the server ended")
        check(server.stop() == 0, "the server does not exit 0")
    graceful_stop()
    return checked("serve")


if __name__ == "__main__":
    sys.exit(main())

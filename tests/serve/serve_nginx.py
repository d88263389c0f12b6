"""The packaging's nginx site (packaging/zek-logo.nginx) in front of a private server: a
private nginx with a certificate made for the test, on free loopback ports, answers the
page and the files over HTTPS and HTTP/2 with the server's own bytes, sends plain HTTP on
to HTTPS, and serve, trusting that proxy, logs the client's address that nginx names,
while a client that names another address itself is logged as it is.

usage: serve_nginx.py ZEK-LOGO-BINARY WORK-FOLDER
Exits 77 with the reason when nginx cannot start."""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from serve_instance import Instance, check, checked, free_port, wait_for  # noqa: E402

BINARY = os.path.abspath(sys.argv[1])
WORK = sys.argv[2]
SITE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging", "zek-logo.nginx")
EPOCH = {"SOURCE_DATE_EPOCH": "1700000000"}


def site_for_test(serve_port, http_port, https_port, cert, key):
    """The site as packaged, with the test's ports, name and certificate put for its
    placeholders: each must be there, so that the test follows the packaged file."""
    site = open(SITE).read()
    for pattern, replacement in [
        (r"server 127\.0\.0\.1:8080;", f"server 127.0.0.1:{serve_port};"),
        (r"listen 80;", f"listen 127.0.0.1:{http_port};"),
        (r"listen \[::\]:80;", ""),
        (r"listen 443 ssl http2;", f"listen 127.0.0.1:{https_port} ssl http2;"),
        (r"listen \[::\]:443 ssl http2;", ""),
        (r"server_name logo\.example\.org;", "server_name localhost;"),
        (r"ssl_certificate /etc/ssl/certs/zek-logo\.pem;", f"ssl_certificate {cert};"),
        (r"ssl_certificate_key /etc/ssl/private/zek-logo\.key;", f"ssl_certificate_key {key};"),
    ]:
        site, count = re.subn(pattern, replacement, site)
        if count == 0:
            raise SystemExit(f"FAIL: the packaged site has no {pattern}")
    return site


def curl(*arguments):
    """(HTTP version, status, headers, body) of one request."""
    headers = os.path.join(WORK, "headers")
    body = os.path.join(WORK, "body")
    done = subprocess.run(["curl", "-s", "-k", "-D", headers, "-o", body, "-w", "%{http_version} %{http_code}",
                           *arguments], capture_output=True, text=True, timeout=60)
    version, status = (done.stdout.split() + ["", ""])[:2]
    return version, status, open(headers).read() if os.path.exists(headers) else "", \
        open(body, "rb").read() if os.path.exists(body) else b""


def main():
    cert, key = os.path.join(WORK, "cert.pem"), os.path.join(WORK, "key.pem")
    made = subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                           "-subj", "/CN=localhost", "-keyout", key, "-out", cert], capture_output=True)
    if made.returncode != 0:
        print("SKIP: openssl cannot make a certificate:", made.stderr.decode()[-200:])
        return 77
    http_port, https_port = free_port(), free_port()
    server = Instance(BINARY, "--trust-proxy=127.0.0.1", env=EPOCH)
    temp = os.path.join(WORK, "temp")
    os.mkdir(temp)
    with open(os.path.join(WORK, "nginx.conf"), "w") as f:
        f.write(f"""pid {WORK}/nginx.pid;
error_log {WORK}/error.log;
{"user root;" if os.geteuid() == 0 else ""}
events {{ worker_connections 64; }}
http {{
    access_log off;
    client_body_temp_path {temp}/body;
    proxy_temp_path {temp}/proxy;
    fastcgi_temp_path {temp}/fastcgi;
    uwsgi_temp_path {temp}/uwsgi;
    scgi_temp_path {temp}/scgi;
    {site_for_test(server.port, http_port, https_port, cert, key)}
}}
""")
    nginx = subprocess.Popen(["nginx", "-p", WORK, "-c", os.path.join(WORK, "nginx.conf"), "-g", "daemon off;"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        front = f"https://localhost:{https_port}"
        if not wait_for(lambda: curl(front + "/healthz")[1] == "200", 10):
            error = open(os.path.join(WORK, "error.log")).read()[-300:] if os.path.exists(
                os.path.join(WORK, "error.log")) else ""
            print("SKIP: nginx does not answer:", nginx.stderr.read1(2000).decode() if nginx.poll() is not None else "",
                  error)
            return 77

        for target in ["/", "/?lang=nb&radius=2,5", "/logo.svg?radius=3&colours=bw", "/logo.pdf?language=2",
                       "/logo.png?radius=10&dpi=600", "/logo.zip?radius=4"]:
            version, status, headers, body = curl("--http2", front + target)
            # As nginx passes it on: its name, and HTTPS (nginx is the trusted proxy here).
            direct = server.get(target, headers={"Host": "localhost", "X-Forwarded-Proto": "https"})
            check(version == "2" and status == str(direct[0]), f"{target} over HTTPS: HTTP/{version} {status}")
            check(body == direct[2], f"{target}: nginx gives other bytes than serve ({len(body)}, {len(direct[2])})")
            check("strict-transport-security" in headers.lower(), f"{target}: no Strict-Transport-Security")
        check(b'<meta property="og:image" content="https://localhost/social-card.png">' in curl(front + "/")[3],
              "the page behind nginx does not name its social card by https")
        version, status, headers, _ = curl(f"http://localhost:{http_port}/logo.svg?radius=3")
        check(status == "301" and f"location: https://localhost/logo.svg?radius=3" in headers.lower().replace(
            f":{http_port}", ""), f"plain HTTP is not sent on to HTTPS: {status} {headers!r}")

        # serve logs the client that nginx names, not a name the client gave itself.
        curl("--interface", "127.0.0.2", "-H", "X-Forwarded-For: 198.51.100.1", front + "/healthz?via=nginx")
        check(wait_for(lambda: any(re.match(r'zek-logo: 127\.0\.0\.2 "GET /healthz\?via=nginx ', line)
                                   for line in server.log), 5),
              f"the client's address through nginx is not logged: {server.log[-3:]}")
        subprocess.run(["curl", "-s", "-o", os.devnull, "--interface", "127.0.0.2", "-H",
                        "X-Forwarded-For: 198.51.100.1", f"http://127.0.0.1:{server.port}/healthz?via=direct"],
                       timeout=30)
        check(wait_for(lambda: any(re.match(r'zek-logo: 127\.0\.0\.2 "GET /healthz\?via=direct ', line)
                                   for line in server.log), 5),
              f"a client's own X-Forwarded-For is believed: {server.log[-3:]}")
    finally:
        nginx.terminate()
        nginx.wait(20)
        check(server.stop() == 0, "the server does not exit 0")
    return checked("serve behind nginx")


if __name__ == "__main__":
    sys.exit(main())

"""A private instance of `zek-logo serve` on a free loopback port, for the tests of the
server: started with the given options, its standard error collected, stopped by its
process id; and the checks that the tests' scripts count their failures with."""

import http.client
import os
import re
import signal
import socket
import subprocess
import threading
import time


class Instance:
    def __init__(self, binary, *options, env=None, port=0):
        environment = dict(os.environ)
        environment.update(env or {})
        self.process = subprocess.Popen(
            [binary, "serve", f"--listen=127.0.0.1:{port}", *options],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            env=environment)
        first = self.process.stderr.readline().decode()
        found = re.match(r"zek-logo: serving on http://127\.0\.0\.1:(\d+)/$", first.strip())
        if not found:
            self.process.kill()
            self.process.wait()
            raise RuntimeError("the server did not start: " + first + self.process.stderr.read().decode())
        self.port = int(found.group(1))
        self.log = []
        self._reader = threading.Thread(target=self._read_log, daemon=True)
        self._reader.start()

    def _read_log(self):
        for line in self.process.stderr:
            self.log.append(line.decode(errors="replace").rstrip("\n"))

    def get(self, target, method="GET", headers=None, timeout=30):
        """(status, headers as a dict of lower-case names, body) of one request."""
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)
        try:
            connection.request(method, target, headers=headers or {})
            answer = connection.getresponse()
            body = answer.read()
            return answer.status, {k.lower(): v for k, v in answer.getheaders()}, body
        finally:
            connection.close()

    def raw(self, data, timeout=10):
        """The status of the answer to bytes sent as they are, or None without one."""
        with socket.create_connection(("127.0.0.1", self.port), timeout=timeout) as s:
            try:
                s.sendall(data)
            except OSError:
                pass
            answer = b""
            try:
                while b"\r\n\r\n" not in answer:
                    chunk = s.recv(65536)
                    if not chunk:
                        break
                    answer += chunk
            except OSError:
                pass
        found = re.match(rb"HTTP/1\.[01] (\d{3}) ", answer)
        return int(found.group(1)) if found else None

    def alive(self):
        return self.process.poll() is None

    def stop(self, sig=signal.SIGTERM, timeout=20):
        """Sends the signal and gives the exit status."""
        if self.process.poll() is None:
            self.process.send_signal(sig)
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return None
        finally:
            self._reader.join(5)

    def __enter__(self):
        return self

    def __exit__(self, *args):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.05)
    return False


failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def checked(name):
    """The script's exit status after its checks: 1 when any failed, told with their count."""
    if failures:
        print(f"{len(failures)} failures")
        return 1
    print(f"{name}: all checks passed")
    return 0


def start_browser(profile, downloads):
    """Headless Chromium through chromedriver, with a profile of its own, its downloads into
    `downloads` without asking, and the console's messages kept. No network beyond what the
    page asks for (the flags keep Chromium's own connections off); --no-sandbox only as root,
    where Chromium will not start without it."""
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
                 "--window-size=1280,900"]:
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.add_experimental_option("prefs", {"download.default_directory": downloads,
                                              "download.prompt_for_download": False,
                                              "profile.default_content_setting_values.automatic_downloads": 1})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    service = Service(executable_path="/usr/bin/chromedriver", log_path=os.devnull)
    return webdriver.Chrome(service=service, options=options)

"""Two private instances of the server behind a private haproxy, loaded with wrk: killing
one with SIGKILL during the load fails no request (haproxy retries on the other), but for
one answer that the kill may cut in the middle, and stopping the other with SIGTERM after
the first is back fails none.

usage: serve_balance.py ZEK-LOGO-BINARY WORK-FOLDER"""

import os
import re
import signal
import subprocess
import sys
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from serve_instance import Instance, free_port, wait_for  # noqa: E402

BINARY = os.path.abspath(sys.argv[1])
WORK = sys.argv[2]

CONFIG = """global
    maxconn 2000
defaults
    mode http
    timeout connect 1s
    timeout client 10s
    timeout server 10s
    retries 3
    option redispatch 1
    retry-on all-retryable-errors
frontend logo
    bind 127.0.0.1:{front}
    default_backend instances
backend instances
    balance roundrobin
    option httpchk
    http-check send meth GET uri /healthz ver HTTP/1.1 hdr Host localhost
    default-server check inter 100ms fall 1 rise 2
    server a 127.0.0.1:{a}
    server b 127.0.0.1:{b}
"""

# Several radii, so that the load both draws and finds files in the cache.
SCRIPT = """request = function()
  return wrk.format("GET", "/logo.svg?radius=" .. math.random(10, 60) / 10)
end
"""


def healthy(port):
    try:
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/healthz", timeout=1) as answer:
            return answer.status == 200
    except OSError:
        return False


def main():
    front, port_a, port_b = free_port(), free_port(), free_port()
    config = os.path.join(WORK, "haproxy.cfg")
    with open(config, "w") as f:
        f.write(CONFIG.format(front=front, a=port_a, b=port_b))
    script = os.path.join(WORK, "radii.lua")
    with open(script, "w") as f:
        f.write(SCRIPT)
    failures = []
    a = Instance(BINARY, port=port_a)
    b = Instance(BINARY, port=port_b)
    proxy = subprocess.Popen(["haproxy", "-f", config, "-db"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        if not wait_for(lambda: healthy(front), 10):
            print("SKIP: haproxy does not answer:", proxy.stderr.read1(2000).decode() if proxy.poll() else "")
            return 77
        time.sleep(0.5)  # both instances seen healthy
        def under_load(what, stop):
            """The failed requests of wrk's load with `stop` called in its middle; a read
            error is a response cut off in the middle, which haproxy cannot retry, as it
            has passed on its first part."""
            load = subprocess.Popen(["wrk", "-t2", "-c16", "-d4s", "-s", script, f"http://127.0.0.1:{front}/"],
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            time.sleep(1.5)
            stop()
            output = load.communicate(60)[0].decode()
            print(what + ":\n" + output)
            done = re.search(r"(\d+) requests in", output)
            failed = [] if done and int(done.group(1)) >= 100 else [f"{what}: wrk made too few requests"]
            for pattern in [r"Socket errors: .*", r"Non-2xx or 3xx responses: \d+"]:
                found = re.search(pattern, output)
                if found:
                    failed.append(f"{what}: failed requests: " + found.group(0))
            cut = re.search(r"Socket errors: connect 0, read (\d+), write 0, timeout 0", output)
            return failed, bool(cut) and len(failed) == 1 and int(cut.group(1)) <= 2

        def kill_a():
            nonlocal a
            a.stop(signal.SIGKILL)
            time.sleep(0.5)
            a = Instance(BINARY, port=port_a)

        def restart_b():
            nonlocal b
            status = b.stop(signal.SIGTERM)
            if status != 0:
                failures.append(f"the instance stopped by SIGTERM exits {status}")
            b = Instance(BINARY, port=port_b)

        # SIGKILL may fall while an instance writes an answer, between its header and its body
        # (the HTTP library writes them apart): the answers in flight are cut, which no
        # balancer can mend, as haproxy has passed their first part on. Every other request is
        # retried: only such cut answers, at most two, may fail, and nothing else.
        failed, cut = under_load("SIGKILL of one instance", kill_a)
        if cut:
            print("SIGKILL cut the answers in flight; every other request was answered")
        else:
            failures.extend(failed)
        # The restarted instance takes load again (haproxy has seen it healthy twice) before
        # the other one stops.
        wait_for(lambda: healthy(port_a), 10)
        time.sleep(1)
        failures.extend(under_load("SIGTERM restart of the other", restart_b)[0])
    finally:
        proxy.terminate()
        proxy.wait(10)
        for instance in (a, b):
            instance.__exit__()
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

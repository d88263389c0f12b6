"""The brand kit's module of the static site in a real browser (headless Chromium, as
site_browser.py drives it, from a copy of the built site on a private static server): the
first visits fetch none of the module's files; loaded in the page, the module makes the kit's
archive byte for byte as `zek-logo kit --zip` writes it, in both wordings; the service worker
fetches each of its files once, and with the web server stopped the page loads it again and
makes the same archive.

usage: kit_browser.py ZEK-LOGO-BINARY SITE-FOLDER SOURCE-FOLDER
Exits 77 with the reason when the site is not built or the browser cannot start."""

import functools
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

from site_browser import BINARY, ENVIRONMENT, EPOCH, SITE, StaticServer, core_running, start_browser
from serve_instance import check, checked, free_port, wait_for

KIT_FILES = ["zek-kit.js", "zek-kit-glue.js", "zek-kit.wasm"]
# The page's query and kit's options for it.
KITS = [("", ()), ("language=2&radius=3,5", ("--language=2", "--radius=3,5"))]

# The kit's archive made in the page by the kit's module, as the page would ask for it:
# [status, reason, its SHA-256 digest in hex].
MAKE_KIT = """
const [query, epoch, done] = arguments;
import("./zek-core.js").then((m) => m.loadCore()).then(async (core) => {
  await core.loadKit();
  const answer = core.file("/kit.zip", query, epoch);
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", answer.bytes));
  done([answer.status, answer.reason, Array.from(digest, (b) => b.toString(16).padStart(2, "0")).join("")]);
}).catch((e) => done([0, String(e), ""]));
"""


@functools.cache
def kit_digest(options):
    with tempfile.TemporaryDirectory() as folder:
        run = subprocess.run([BINARY, "kit", "--zip", "--output-dir=" + folder, *options], env=ENVIRONMENT,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            return f"zek-logo kit {' '.join(options)} fails ({run.returncode}): {run.stderr.strip()}"
        return hashlib.sha256(open(os.path.join(folder, "ZEK-LOGO-KIT.ZIP"), "rb").read()).hexdigest()


def kit_requests(static):
    return [line for line in static.lines() if any(f"GET /{name}" in line for name in KIT_FILES)]


def check_kits(driver, when):
    for query, options in KITS:
        status, reason, digest = driver.execute_async_script(MAKE_KIT, query, EPOCH)
        check(status == 200, f"{when}: the kit ?{query} is not made: {status} {reason}")
        check(status != 200 or digest == kit_digest(options),
              f"{when}: the kit ?{query} is not zek-logo kit's ({kit_digest(options)})")


def main():
    if not os.path.exists(os.path.join(SITE, "zek-kit.wasm")):
        why = SITE + "-unavailable.txt"
        print("SKIP: the site is not built:", open(why).read().strip() if os.path.exists(why) else "run make site")
        return 77
    with tempfile.TemporaryDirectory() as work:
        copy = os.path.join(work, "site")
        shutil.copytree(SITE, copy)
        port = free_port()
        static = StaticServer(copy, port)
        try:
            driver = start_browser(os.path.join(work, "profile"), os.path.join(work, "downloads"))
        except Exception as e:  # the browser's own failure to start, whatever its kind
            static.stop()
            print("SKIP: Chromium does not start headless:", str(e).splitlines()[0] if str(e) else e)
            return 77
        try:
            driver.set_script_timeout(120)
            base = f"http://127.0.0.1:{port}"
            # The first visit, and the next ones, until the service worker answers them.
            driver.get(base + "/")
            check(core_running(driver), "the site's core does not run")

            def held():
                driver.get(base + "/")
                return core_running(driver) and driver.execute_script("return !!navigator.serviceWorker.controller")
            check(wait_for(held, 30), "no service worker holds the site")
            check(kit_requests(static) == [], f"the first visits fetch the kit's module: {kit_requests(static)}")
            check_kits(driver, "online")
            driver.get(base + "/")
            check_kits(driver, "online, again")
            fetched = [next((line for line in kit_requests(static) if f"GET /{name}" in line), "") for name in KIT_FILES]
            check(len(kit_requests(static)) == len(KIT_FILES) and all(fetched),
                  f"the kit's module is not fetched once, each file: {kit_requests(static)}")
            static.stop()
            driver.get(base + "/")
            check(core_running(driver), "offline, the site's core does not run")
            check_kits(driver, "offline")
        finally:
            driver.quit()
            static.stop()
    return checked("kit_browser")


if __name__ == "__main__":
    sys.exit(main())

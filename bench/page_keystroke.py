"""What a change on the page costs, from the input event to the new preview painted, in
headless Chromium: on the static site, where the drawing core in the browser answers, and on
the server's page, where each change is a round trip to `zek-logo serve` (as typed, with the
page's pause while typing, and as a finished change, the round trip alone). A hundred
changes of the radius, the version and the wording, in turn; the median, the 95th
percentile and the largest; and, for the site, the core's own share of a change and when the
first visit shows its first preview. Then the size of each file of the site, as it is and
compressed (gzip -9, as a web server sends it), and what the first visit fetches. Not a test: it prints its
figures and judges none.

usage: /usr/bin/python3 bench/page_keystroke.py [PROGRAM [SITE-FOLDER [CHANGES]]]
       (default build/zek-logo, build/site, 100)"""

import gzip
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "serve"))
from serve_instance import Instance, free_port, wait_for  # noqa: E402

from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/zek-logo")
SITE = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else "build/site")
CHANGES = int(sys.argv[3]) if len(sys.argv) > 3 else 100

# In the page: CHANGES changes, each timed from its event to the frame after the new
# preview is shown (the server's page: its picture loaded; the site's: its SVG put in the
# page), and to that moment alone; each change at a moment of a frame drawn at random, as
# keystrokes come.
MEASURE = """
const [changes, kind, done] = arguments;
const ground = document.getElementById("preview-ground");
// The new preview shown: the server's page loads a picture; the site's page puts the
// core's SVG in the page itself.
const shown = () => new Promise((r) => {
  const preview = document.getElementById("preview");
  if (preview.tagName === "IMG") {
    preview.addEventListener("load", r, { once: true });
    return;
  }
  const watch = new MutationObserver(() => { watch.disconnect(); r(); });
  watch.observe(ground, { childList: true });
});
const versions = ["colour", "bw", "black", "white", "reversed"];
const times = [];
const frame = () => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
(async () => {
  await frame();
  for (let i = 0; i < changes; i++) {
    // A keystroke comes at any moment of a frame, not just after one is painted.
    await new Promise((r) => setTimeout(r, Math.random() * 16.7));
    let element;
    if (i % 3 === 0) {
      element = document.getElementById("radius");
      element.value = (1 + (i * 0.37) % 8).toFixed(2);
    } else if (i % 3 === 1) {
      element = document.getElementById("colours-" + versions[(i / 3 | 0) % versions.length]);
      if (element.checked) element = document.getElementById("colours-" + versions[((i / 3 | 0) + 1) % versions.length]);
      element.checked = true;
    } else {
      element = document.getElementById(document.getElementById("language-1").checked ? "language-2" : "language-1");
      element.checked = true;
    }
    const loaded = shown();
    const start = performance.now();
    element.dispatchEvent(new Event(kind, { bubbles: true }));
    await loaded;
    const load = performance.now() - start;
    await frame();
    times.push([performance.now() - start, load]);
  }
  done(times);
})();
"""


# In the site's page: the core's own share of a change, its two answers (the page's state
# and the preview's SVG) without the page around them.
CORE_ALONE = """
const [changes, done] = arguments;
import(new URL("zek-core.js", document.baseURI).href).then((m) => m.loadCore()).then((core) => {
  const versions = ["colour", "bw", "black", "white", "reversed"];
  const times = [];
  for (let i = 0; i < changes; i++) {
    const query = `language=${1 + i % 2}&colours=${versions[i % 5]}&radius=${(1 + (i * 0.37) % 8).toFixed(2)}`;
    const start = performance.now();
    const state = JSON.parse(new TextDecoder().decode(core.answer("/page.json?" + query + "&lang=en").bytes));
    core.answer("/logo.svg?inline=1&" + state.query);
    times.push(performance.now() - start);
  }
  done(times);
});
"""


# In the site's page, from its start: the moment the preview is first shown (the frame after
# the core's drawing is put in the page), in ms from the start of the navigation.
FIRST_SHOWN = """
new MutationObserver((changes, watch) => {
  const preview = document.getElementById("preview");
  if (!preview || preview.tagName === "IMG") return;
  watch.disconnect();
  requestAnimationFrame(() => setTimeout(() => { window.zekFirstShown = performance.now(); }, 0));
}).observe(document, { childList: true, subtree: true });
"""


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
                 "--window-size=1280,900"]:
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver", log_path=os.devnull), options=options)


def report(what, times):
    times = sorted(times)
    p95 = times[min(len(times) - 1, int(round(0.95 * len(times))) - 1)]
    print(f"{what:58s} median {statistics.median(times):6.1f} ms  p95 {p95:6.1f} ms  largest {times[-1]:6.1f} ms"
          f"  ({len(times)} changes)")


def sizes():
    """Each file's size, and what the first visit fetches: every file but those that the
    service worker leaves for when they are asked for (marked "later" in sw.js)."""
    later = set(re.findall(r'\["([^"]+)", "[0-9a-f]+", "later"\]', open(os.path.join(SITE, "sw.js")).read()))
    first_raw = first_packed = 0
    print(f"{'file of the site':28s} {'bytes':>9s} {'gzip -9':>9s}")
    for name in sorted(os.listdir(SITE)):
        data = open(os.path.join(SITE, name), "rb").read()
        packed = len(gzip.compress(data, 9))
        if name not in later:
            first_raw += len(data)
            first_packed += packed
        print(f"{name:28s} {len(data):9d} {packed:9d}{'  when asked for' if name in later else ''}")
    print(f"{'the first visit':28s} {first_raw:9d} {first_packed:9d}")


def main():
    if not os.path.exists(os.path.join(SITE, "zek-core.wasm")):
        print("the site is not built: make site")
        return 1
    port = free_port()
    static = subprocess.Popen([sys.executable, "-m", "http.server", "--bind", "127.0.0.1", str(port)], cwd=SITE,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        with tempfile.TemporaryDirectory() as profile, Instance(PROGRAM) as server:
            wait_for(lambda: static.poll() is None, 2)
            time.sleep(0.5)
            driver = browser(profile)
            driver.set_script_timeout(600)
            try:
                # The first visit: the moment the first preview is shown, from the start of
                # the navigation (the browser's profile is new, nothing is held yet).
                first = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_SHOWN})
                driver.get(f"http://127.0.0.1:{port}/")
                wait_for(lambda: driver.execute_script("return window.zekFirstShown !== undefined"), 20)
                print(f"{'static site: the first visit, its first preview shown':58s} "
                      f"{driver.execute_script('return window.zekFirstShown'):6.0f} ms after the navigation began")
                driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", first)
                for what, address, kind in [
                        ("static site: the core in the browser (input event)", f"http://127.0.0.1:{port}/", "input"),
                        ("server's page: as typed (its pause, then the round trip)",
                         f"http://127.0.0.1:{server.port}/", "input"),
                        ("server's page: a finished change (the round trip)", f"http://127.0.0.1:{server.port}/",
                         "change")]:
                    driver.get(address)
                    wait_for(lambda: (driver.execute_script(
                        "const p = document.getElementById('preview'); return p.tagName !== 'IMG' || p.complete")
                                      and (not driver.execute_script("return document.body.dataset.core") or
                                           "core-ready" in driver.execute_script("return document.body.className"))),
                             20)
                    time.sleep(0.5)
                    measured = driver.execute_async_script(MEASURE, CHANGES, kind)
                    report(what, [painted for painted, _ in measured])
                    report("  of which to the new preview shown", [load for _, load in measured])
                    if "static site" in what:
                        report("static site: the core's two answers alone", driver.execute_async_script(CORE_ALONE, CHANGES))
            finally:
                driver.quit()
            server.stop()
    finally:
        static.terminate()
        static.wait()
    sizes()
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""The static site in a real browser (headless Chromium driven by chromedriver), served by a
private `python3 -m http.server` on a loopback port from a copy of the built site: the page
loads with no console error and no failed request, and its drawing core runs; every format
downloaded for a table of option sets is make's file (and the kit's for the sticker and
the kit), named as the server's page names it; the notes of refused and limited values are
the server's in both languages; Back undoes a change; a phone does not scroll sideways;
without JavaScript or WebAssembly the page says so; with the web server stopped the page
reloads and makes its files; a new version of the site copied while a tab is open is taken
whole on the next visit, and a half-copied one not at all; axe-core finds no violation.

usage: site_browser.py ZEK-LOGO-BINARY SITE-FOLDER SOURCE-FOLDER AXE.MIN.JS|-
Exits 77 with the reason when the site is not built or the browser cannot start."""

import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "serve"))
from serve_instance import Instance, check, checked, free_port, start_browser, wait_for  # noqa: E402

try:
    from selenium import webdriver
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
except ImportError as e:
    print("SKIP: selenium is not installed:", e)
    sys.exit(77)

BINARY = os.path.abspath(sys.argv[1])
SITE = os.path.abspath(sys.argv[2])
SOURCE = os.path.abspath(sys.argv[3])
AXE = sys.argv[4] if len(sys.argv) > 4 else "-"
EPOCH = 1700000000
ENVIRONMENT = {**os.environ, "SOURCE_DATE_EPOCH": str(EPOCH), "TZ": "UTC"}

# The option sets, as the page's address gives them, and the formats of the downloads.
OPTION_SETS = [
    "",
    "language=2&colours=bw&radius=3.5",
    "colours=reversed&radius=7&x=8&y=12&mark=1",
    "colours=white&radius=0.4&background=%23102030&pixels=300x200",
    "language=2&colours=black&paper=a4&radius=2,5&bleed=3&spot=1&dpi=150",
]
# The files that the site must make; one of the others that this build of the core does not
# make is listed, and one that it makes must be make's.
STRICT = {"/logo.ps", "/logo.eps", "/logo.pdf", "/logo.svg", "/logo.png", "/logo.pdfx", "/logo.ico", "/logo.zip",
          "/sticker.pdf", "/kit.zip"}
FORMATS = ["/logo.ps", "/logo.eps", "/logo.pdf", "/logo.svg", "/logo.png", "/logo.pdfx", "/logo.ico",
           "/logo.zip", "/sticker.pdf", "/kit.zip"]


class StaticServer:
    """python3 -m http.server on a loopback port, serving a folder, stopped by its pid."""

    def __init__(self, folder, port):
        self.port = port
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen([sys.executable, "-m", "http.server", "--bind", "127.0.0.1", str(port)],
                                        cwd=folder, stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
        if not wait_for(self.answers, 10):
            self.stop()
            raise RuntimeError("the static server does not answer")

    def answers(self):
        try:
            with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/sw.js", timeout=1):
                return True
        except OSError:
            return False

    def lines(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace").splitlines()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def make_options(query):
    options = []
    for part in query.split("&") if query else []:
        name, value = part.split("=")
        value = urllib.parse.unquote(value)
        options.append(f"--{name}" if name in ("mark", "spot") else f"--{name}={value}")
    return options


def made_by_make(query, path):
    """make's bytes of the file that PATH answers for QUERY; the kit's for the sticker and
    the kit; for /logo.zip, make's five files by name."""
    options = make_options(query)
    with tempfile.TemporaryDirectory() as folder:
        if path in ("/sticker.pdf", "/kit.zip"):
            kit = [o for o in options if o.split("=")[0] in ("--language", "--radius")]
            subprocess.run([BINARY, "kit", "--output-dir=" + folder, *kit], check=True, env=ENVIRONMENT,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            root = os.path.join(folder, os.listdir(folder)[0])
            if path == "/sticker.pdf":
                return open(os.path.join(root, "print", "ZEK-LOGO-STICKER.PDF"), "rb").read()
            files = {}
            for base, _, names in os.walk(root):
                for name in names:
                    full = os.path.join(base, name)
                    files[os.path.relpath(full, folder)] = open(full, "rb").read()
            return files
        formats = ["ps", "eps", "pdf", "svg", "png"] if path == "/logo.zip" else [path[len("/logo."):]]
        # The print file's bleed and spot colours, the PNG's size: make takes each where it applies.
        subprocess.run([BINARY, "make", "--format=" + ",".join(formats), "--output-dir=" + folder, *options],
                       check=True, env=ENVIRONMENT, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        files = {name: open(os.path.join(folder, name), "rb").read() for name in os.listdir(folder)}
        return files if path == "/logo.zip" else next(iter(files.values()))




def core_running(driver, seconds=20):
    return wait_for(lambda: "core-ready" in (driver.find_element(By.TAG_NAME, "body").get_attribute("class") or ""),
                    seconds)


def core_ready(driver, seconds=20):
    """Whether the core runs and the preview is its drawing, in the page."""
    return core_running(driver, seconds) and wait_for(
        lambda: driver.find_element(By.ID, "preview").tag_name == "svg", seconds)


def download(driver, folder, path):
    """Clicks the download of PATH; its name and bytes, or (name, None)."""
    for old in os.listdir(folder):
        os.remove(os.path.join(folder, old))
    link = driver.find_element(By.CSS_SELECTOR, f"a[data-path='{path}']")
    name = link.get_attribute("download")
    driver.execute_script("globalThis.zekSourceDateEpoch = arguments[0];"
                          " document.getElementById('status').textContent = '';"
                          " arguments[1].scrollIntoView({block: 'center'});", EPOCH, link)
    link.click()
    target = os.path.join(folder, name)
    # The file, or the reason why it is not made, in the page's status.
    wait_for(lambda: (os.path.exists(target) and not any(n.endswith(".crdownload") for n in os.listdir(folder))) or
             driver.find_element(By.ID, "status").get_attribute("textContent") != "", 60)
    if not os.path.exists(target):
        return name, None
    time.sleep(0.1)
    return name, open(target, "rb").read()


def members(data):
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        return {info.filename: archive.read(info) for info in archive.infolist() if not info.is_dir()}


def run_axe(driver, source, scheme, where):
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                           {"features": [{"name": "prefers-color-scheme", "value": scheme}]})
    driver.execute_script(source)
    result = driver.execute_async_script(
        "const done = arguments[0];"
        "axe.run(document).then(r => done(r.violations.map(v => v.id + ': ' + v.help + ' ' +"
        " v.nodes.map(n => n.target.join(' ')).join(', '))), e => done(['axe failed: ' + e]));")
    check(result == [], f"axe-core on {where} in {scheme} mode: {result}")


def fetch_text(driver, name):
    return driver.execute_async_script(
        "const done = arguments[1]; fetch(arguments[0]).then(r => r.text()).then(done, e => done('failed ' + e));", name)


def check_files(driver, base, downloads, server):
    """Every format of every option set: make's bytes, the server page's names."""
    not_made = set()
    for query in OPTION_SETS:
        driver.get(base + "/?" + query)
        if not core_ready(driver):
            check(False, f"the core does not run for ?{query}")
            continue
        names = json.loads(server.get("/page.json?" + query)[2])["names"]
        for path in FORMATS:
            name, got = download(driver, downloads, path)
            check(name == names[path], f"{path} ?{query} is named {name}, on the server's page {names[path]}")
            if got is None:
                said = driver.find_element(By.ID, "status").get_attribute("textContent")
                check(path not in STRICT, f"{path} ?{query} is not downloaded: {said}")
                not_made.add(f"{path} ({said.strip()})")
                continue
            expected = made_by_make(query, path)
            if path == "/kit.zip":
                kit = members(got)
                check(sorted(kit) == sorted(expected), f"the kit ?{query} holds other files than zek-logo kit's: "
                      f"{sorted(set(kit) ^ set(expected))[:5]}")
                differ = [n for n in kit if n in expected and kit[n] != expected[n]]
                check(differ == [], f"the kit ?{query}: files differ from zek-logo kit's: {differ[:5]}")
            elif path == "/logo.zip":
                archive = members(got)
                check(archive == expected, f"the ZIP ?{query} differs from make's files: "
                      f"{[n for n in expected if archive.get(n) != expected[n]]}")
            else:
                check(got == expected, f"{path} ?{query}: {len(got)} bytes, make's {len(expected)}")
    if not_made:
        print("not made in the browser by this build of the core:", "; ".join(sorted(not_made)))


def check_notes(driver, base, server):
    """The notes of refused and limited values, in both languages, are the server's."""
    for page, lang in [("index.html", "en"), ("nb.html", "nb")]:
        for query in ["radius=abc", "radius=25&x=0", "dpi=5", "colours=grey", "pixels=20&dpi=100", "radius=0,05"]:
            driver.get(f"{base}/{page}?{query}&lang={lang}")
            expected = json.loads(server.get(f"/page.json?{query}&lang={lang}")[2])
            if not core_running(driver):
                check(False, f"the core does not run for {page}?{query}")
                continue
            for field, note in expected["notes"].items():
                check(wait_for(lambda: driver.find_element(By.ID, field + "-note").text == note["text"], 10),
                      f"{page}?{query}: the note of {field} is "
                      f"\u201c{driver.find_element(By.ID, field + '-note').text}\u201d, the server's \u201c{note['text']}\u201d")
            check(driver.find_element(By.ID, "downloads-wait").is_displayed() == expected["refused"],
                  f"{page}?{query}: the downloads wait or not, unlike the server's page")


def main():
    if not os.path.exists(os.path.join(SITE, "zek-core.wasm")):
        why = SITE + "-unavailable.txt"
        print("SKIP: the site is not built:", open(why).read().strip() if os.path.exists(why) else "run make site")
        return 77
    with tempfile.TemporaryDirectory() as work, Instance(BINARY, env=ENVIRONMENT) as server:
        copy = os.path.join(work, "site")
        shutil.copytree(SITE, copy)
        downloads = os.path.join(work, "downloads")
        os.mkdir(downloads)
        port = free_port()
        static = StaticServer(copy, port)
        try:
            driver = start_browser(os.path.join(work, "profile"), downloads)
        except Exception as e:  # the browser's own failure to start, whatever its kind
            static.stop()
            print("SKIP: Chromium does not start headless:", str(e).splitlines()[0] if str(e) else e)
            return 77
        try:
            driver.set_script_timeout(60)
            base = f"http://127.0.0.1:{port}"
            # Without JavaScript, and without WebAssembly, the page says so (first, while no
            # service worker holds the site).
            driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
            driver.get(base + "/nb.html")
            check("WebAssembly" in driver.find_element(By.TAG_NAME, "main").text and
                  "zek-logo kit" in driver.find_element(By.TAG_NAME, "main").text,
                  "without JavaScript the site's page does not say what is missing")
            driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})
            hidden = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                            {"source": "delete globalThis.WebAssembly;"})
            driver.get(base + "/")
            check(wait_for(lambda: driver.find_element(By.ID, "no-core").is_displayed(), 20),
                  "without WebAssembly the site's page does not say so")
            driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", hidden)
            driver.get_log("browser")  # what the page without WebAssembly said is no fault
            driver.get(base + "/")
            check(core_ready(driver), "the drawing core does not run on the site's page")
            shown = driver.execute_script(
                "return performance.getEntriesByType('resource').filter(e => e.name.endsWith('.wasm'))"
                ".map(e => e.responseEnd)[0] || 0")
            print(f"the core is loaded {shown:.0f} ms after the navigation began")

            # Typing: the preview follows, the links and the address too.
            radius = driver.find_element(By.ID, "radius")
            radius.send_keys(Keys.CONTROL, "a")
            radius.send_keys("3,5")
            check(wait_for(lambda: "radius 3.5 cm" in driver.find_element(By.ID, "preview").get_attribute("aria-label"),
                           10), "the preview does not follow the radius typed")
            # The preview's drawing is in the page itself: its ids are the page's own, unique.
            ids = driver.execute_script("return Array.from(document.querySelectorAll('[id]'), e => e.id)")
            check(len(ids) == len(set(ids)), f"ids twice in the site's page: {sorted(i for i in set(ids) if ids.count(i) > 1)}")
            radius.send_keys(Keys.TAB)
            check(wait_for(lambda: "radius=3%2C5" in driver.execute_script("return location.search"), 10),
                  "the address does not follow a finished change")
            driver.find_element(By.ID, "colours-bw").click()
            check(wait_for(lambda: "colours=bw" in driver.execute_script("return location.search"), 10),
                  "a choice is no new entry of the history")
            driver.back()
            check(wait_for(lambda: driver.find_element(By.ID, "colours-colour").is_selected(), 10) and
                  driver.find_element(By.ID, "radius").get_attribute("value") == "3,5", "Back does not undo the choice")

            print("checking", "the files", flush=True)
            check_files(driver, base, downloads, server)
            check_notes(driver, base, server)

            # A phone: no sideways scrolling, the small preview on the large one's ground.
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True})
            driver.get(base + "/?colours=white")
            core_ready(driver)
            widths = driver.execute_script(
                "return [document.documentElement.scrollWidth, document.documentElement.clientWidth]")
            check(widths[0] <= widths[1], f"a 360 px phone scrolls sideways on the site: {widths}")
            grounds = driver.execute_script(
                "return ['mini', 'preview-ground'].map(id => getComputedStyle(document.getElementById(id)).backgroundColor)")
            check(grounds[0] == grounds[1], f"the small preview's ground on the site: {grounds}")
            driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

            if AXE != "-":
                source = open(AXE).read()
                for page in ["index.html", "nb.html?radius=abc"]:
                    driver.get(f"{base}/{page}")
                    core_ready(driver)
                    run_axe(driver, source, "light", page)
                    run_axe(driver, source, "dark", page)
            else:
                print("axe-core left out: npm could not fetch it")

            errors = [entry for entry in driver.get_log("browser") if entry.get("level") == "SEVERE"]
            check(errors == [], f"console errors on the site: {errors[:3]}")
            failed = [line for line in static.lines() if '" 404 ' in line or '" 500 ' in line]
            check(failed == [], f"requests of the site failed: {failed[:3]}")

            print("checking", "offline", flush=True)
            # Offline: the service worker holds the site; with the web server stopped the
            # page reloads and makes its files.
            driver.get(base + "/")
            check(wait_for(lambda: driver.execute_script("return !!navigator.serviceWorker.controller"), 20),
                  "no service worker holds the site")
            static.stop()
            driver.get(base + "/?radius=4")
            check(core_ready(driver), "the site does not reload offline")
            name, got = download(driver, downloads, "/logo.pdf")
            check(got == made_by_make("radius=4", "/logo.pdf"), f"offline, {name} is not make's PDF")

            print("checking", "an upgrade", flush=True)
            # An upgrade while a tab is open. A half-copied new version (its service worker
            # and style sheet, the old script) is not taken; the whole one waits for the next
            # visit, which takes all of it, and the old cache goes.
            static = StaticServer(copy, port)
            new = os.path.join(work, "new")
            shutil.copytree(copy, new)
            for file, mark in [("zek-logo.css", "\n/* the new version */\n"), ("zek-logo.js", "\n// the new version\n"),
                               ("index.html", "<!-- the new version -->\n")]:
                with open(os.path.join(new, file), "a") as f:
                    f.write(mark)
            subprocess.run(["cmake", "-DSITE=" + new, "-DWORKER=" + os.path.join(SOURCE, "web", "sw.js"), "-P",
                            os.path.join(SOURCE, "tools", "site_worker.cmake")], check=True, stdout=subprocess.DEVNULL)
            update = ("const done = arguments[0]; navigator.serviceWorker.getRegistration().then(async r => {"
                      " try { await r.update(); } catch (e) {}"
                      " const w = r.installing; if (w) await new Promise(k => { const t = () => {"
                      " if (w.state === 'installed' || w.state === 'redundant') k(); };"
                      " w.addEventListener('statechange', t); t(); });"
                      " done({waiting: !!r.waiting, caches: await caches.keys()}); });")
            for file in ["sw.js", "zek-logo.css"]:
                shutil.copy(os.path.join(new, file), os.path.join(copy, file))
            half = driver.execute_async_script(update)
            check(not half["waiting"] and len(half["caches"]) == 1,
                  f"a half-copied version is taken: {half}")
            for file in os.listdir(new):
                shutil.copy(os.path.join(new, file), os.path.join(copy, file))
            whole = driver.execute_async_script(update)
            check(whole["waiting"] and len(whole["caches"]) == 2, f"the new version is not fetched: {whole}")
            check("the new version" not in fetch_text(driver, "zek-logo.js") and
                  "the new version" not in fetch_text(driver, "zek-logo.css"),
                  "the open tab is given the new version's files")
            name, got = download(driver, downloads, "/logo.svg")
            check(got == made_by_make("radius=4", "/logo.svg"), "the open tab no longer makes its files")
            # The next visit: the browser closed, and the site opened again.
            driver.quit()
            driver = start_browser(os.path.join(work, "profile"), downloads)
            driver.set_script_timeout(60)
            driver.get(base + "/")
            check(wait_for(lambda: "the new version" in fetch_text(driver, "index.html"), 20),
                  "the next visit is not of the new version: " + str(driver.execute_async_script(
                      "const done = arguments[0]; navigator.serviceWorker.getRegistration().then(async r =>"
                      " done([!!r.waiting, !!r.active, !!navigator.serviceWorker.controller, await caches.keys(),"
                      " document.body.className, location.href]))")))
            check(core_ready(driver), "the new version's core does not run")
            check(all("the new version" in fetch_text(driver, f) for f in ["zek-logo.css", "zek-logo.js"]),
                  "the next visit mixes the versions")
            keys = driver.execute_async_script("const done = arguments[0]; caches.keys().then(done);")
            check(len(keys) == 1, f"the old version's cache stays: {keys}")

        finally:
            driver.quit()
            static.stop()
    return checked("the static site in the browser")


if __name__ == "__main__":
    sys.exit(main())

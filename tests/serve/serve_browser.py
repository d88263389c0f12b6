"""The page in a real browser (headless Chromium driven by chromedriver): it loads with no
console error and no failed request; the main download is in view at 1280 x 900; a radius
typed by keyboard (with a decimal comma) updates the preview to the SVG that /logo.svg
gives, its text alternative and the links; a limited or refused value is told beside its
field and the downloads wait while it is refused; the PDF and ZIP downloads equal make's
files; Back undoes a change; at 360 x 740 the focused field's notice and a preview are in
view and nothing scrolls sideways; without JavaScript a bad value keeps the other choices;
Accept-Language: nb gives the Bokmal page and lang=en the English one; the focus is
visible, and axe-core finds no violation in light or dark mode.

usage: serve_browser.py ZEK-LOGO-BINARY AXE.MIN.JS|-
Exits 77 with the reason when the browser cannot start; axe-core is left out when given as -."""

import io
import json
import os
import re
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from serve_instance import Instance, check, checked, start_browser, wait_for  # noqa: E402

try:
    from selenium import webdriver
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
except ImportError as e:
    print("SKIP: selenium is not installed:", e)
    sys.exit(77)

BINARY = os.path.abspath(sys.argv[1])
AXE = sys.argv[2] if len(sys.argv) > 2 else "-"
EPOCH = {"SOURCE_DATE_EPOCH": "1700000000"}


def make_file(fmt, *options):
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([BINARY, "make", "--format=" + fmt, *options], cwd=folder, check=True,
                       env={**os.environ, **EPOCH}, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return open(os.path.join(folder, "ZEK-LOGO." + fmt.upper()), "rb").read()




def downloaded(folder, name, seconds=30):
    path = os.path.join(folder, name)
    if not wait_for(lambda: os.path.exists(path) and not os.path.exists(path + ".crdownload"), seconds):
        return None
    time.sleep(0.2)
    return open(path, "rb").read()


def preview_svg(driver):
    """The bytes of the preview's picture (a blob: URL, which only a page that the test
    lets past its Content-Security-Policy may read)."""
    return driver.execute_async_script(
        "const done = arguments[0];"
        "fetch(document.getElementById('preview').src).then(r => r.text()).then(done, e => done('failed ' + e));")


def tab_to_radius(driver):
    """Tabs from the top of the page to the radius field, by keyboard alone."""
    driver.find_element(By.TAG_NAME, "body").send_keys(Keys.TAB)
    for _ in range(12):
        if driver.switch_to.active_element.get_attribute("id") == "radius":
            break
        driver.switch_to.active_element.send_keys(Keys.TAB)
    radius = driver.switch_to.active_element
    check(radius.get_attribute("id") == "radius", "Tab does not reach the radius")
    return radius


def in_view(driver, selector):
    """Whether the element is wholly inside the window as it is scrolled now."""
    return driver.execute_script(
        "const r = document.querySelector(arguments[0]).getBoundingClientRect();"
        "return r.width > 0 && r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth;",
        selector)


def run_axe(driver, source, scheme):
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                           {"features": [{"name": "prefers-color-scheme", "value": scheme}]})
    driver.execute_script(source)
    result = driver.execute_async_script(
        "const done = arguments[0];"
        "axe.run(document).then(r => done(r.violations.map(v => v.id + ': ' + v.help + ' ' +"
        " v.nodes.map(n => n.target.join(' ')).join(', '))), e => done(['axe failed: ' + e]));")
    check(result == [], f"axe-core in {scheme} mode: {result}")


def main():
    with tempfile.TemporaryDirectory() as work, Instance(BINARY, env=EPOCH) as server:
        downloads = os.path.join(work, "downloads")
        os.mkdir(downloads)
        try:
            driver = start_browser(os.path.join(work, "profile"), downloads)
        except Exception as e:  # the browser's own failure to start, whatever its kind
            print("SKIP: Chromium does not start headless:", str(e).splitlines()[0] if str(e) else e)
            return 77
        try:
            driver.set_script_timeout(30)
            base = f"http://127.0.0.1:{server.port}"
            driver.get(base + "/")
            load = driver.execute_script(
                "const t = performance.getEntriesByType('navigation')[0]; return t.loadEventEnd - t.startTime;")
            print(f"first load: {load:.0f} ms")

            radius = tab_to_radius(driver)
            outline = driver.execute_script("return getComputedStyle(document.activeElement).outlineStyle")
            check(outline not in ("none", ""), f"the focused field shows no outline ({outline})")
            # At 1280 x 900 the first download is in view without scrolling.
            check(in_view(driver, "a[data-path='/logo.png']"), "the main download is below the fold at 1280 x 900")

            # A decimal comma, typed by keyboard: the preview, the links and the address follow.
            radius.send_keys(Keys.CONTROL, "a")
            radius.send_keys("3,5")
            first = driver.find_element(By.ID, "preview").get_attribute("src")
            check(wait_for(lambda: driver.find_element(By.ID, "preview").get_attribute("src").startswith("blob:"), 10),
                  f"the preview does not follow the radius typed: {first}")
            pdf_link = driver.find_element(By.CSS_SELECTOR, "a[data-path='/logo.pdf']")
            check(wait_for(lambda: "radius=3.5" in (pdf_link.get_attribute("href") or ""), 10),
                  "the links do not follow the form")
            check(wait_for(lambda: "radius 3.5 cm" in driver.find_element(By.ID, "preview").get_attribute("alt"), 10),
                  "the preview's text alternative does not say the radius")
            radius.send_keys(Keys.TAB)
            check(wait_for(lambda: "radius=3%2C5" in driver.execute_script("return location.search"), 10),
                  "the address does not follow a finished change")

            radius = driver.find_element(By.ID, "radius")
            radius.send_keys(Keys.CONTROL, "a")
            radius.send_keys("25")
            check(wait_for(lambda: "Radius: 25 cm is more than 10 cm; 10 cm is used" in
                           driver.find_element(By.ID, "radius-note").text, 10), "the notice of the limited radius")
            png_of = lambda q: json.loads(server.get("/page.json?" + q)[2])["png"]
            good_png = png_of("radius=10")
            check(good_png != png_of("radius=5"), "the PNG's sizes of two radii are the same")
            check(wait_for(lambda: driver.find_element(By.CSS_SELECTOR, ".png-size").text == good_png, 10),
                  "the PNG's size does not follow the radius")
            good_preview = driver.find_element(By.ID, "preview").get_attribute("src")
            radius.send_keys(Keys.CONTROL, "a")
            radius.send_keys("abc")
            check(wait_for(lambda: "Radius: \u201cabc\u201d is not a number of cm" in
                           driver.find_element(By.ID, "radius-note").text, 10), "the refusal is not shown")
            # While the value is refused, the struck-out PNG line and the preview both keep
            # the last good logo's figures.
            check(driver.find_element(By.CSS_SELECTOR, ".png-size").text == good_png and
                  driver.find_element(By.ID, "preview").get_attribute("src") == good_preview and
                  "radius 10 cm" in driver.find_element(By.ID, "preview").get_attribute("alt"),
                  "the PNG's line and the preview disagree while a value is refused: "
                  + driver.find_element(By.CSS_SELECTOR, ".png-size").text)
            check(radius.get_attribute("aria-invalid") == "true", "the refused field is not marked")
            check(wait_for(lambda: pdf_link.get_attribute("href") is None, 10) and
                  pdf_link.get_attribute("aria-disabled") == "true", "the downloads do not wait for the refused value")
            radius.send_keys(Keys.CONTROL, "a")
            radius.send_keys("3.5")
            check(wait_for(lambda: driver.find_element(By.ID, "radius-note").text == "" and
                           pdf_link.get_attribute("href") is not None, 10), "the notice stays after a good radius")
            radius.send_keys(Keys.TAB)

            # Downloads by keyboard: the focused link, then Enter; each named by what it is.
            for path, name in [("/logo.pdf", "ZEK-LOGO-EN-COLOUR-R3.5.PDF"), ("/logo.zip", "ZEK-LOGO-EN-COLOUR-R3.5-300DPI.ZIP")]:
                link = driver.find_element(By.CSS_SELECTOR, f"a[data-path='{path}']")
                driver.execute_script("arguments[0].focus()", link)
                link.send_keys(Keys.ENTER)
                got = downloaded(downloads, name)
                check(got is not None, f"{name} is not downloaded: {os.listdir(downloads)}")
                if got is None:
                    continue
                if name.endswith(".PDF"):
                    check(got == make_file("pdf", "--radius=3.5"), "the PDF downloaded differs from make's")
                else:
                    with zipfile.ZipFile(io.BytesIO(got)) as archive:
                        for fmt in ["ps", "eps", "pdf", "svg", "png"]:
                            check(archive.read("ZEK-LOGO." + fmt.upper()) == make_file(fmt, "--radius=3.5"),
                                  f"the ZIP's {fmt} differs from make's")

            # Back undoes the last finished change (the radius 3.5 after 3,5), and again.
            colours_bw = driver.find_element(By.ID, "colours-bw")
            colours_bw.click()
            check(wait_for(lambda: "colours=bw" in driver.execute_script("return location.search"), 10),
                  "a choice is no new entry of the history")
            driver.back()
            check(wait_for(lambda: driver.find_element(By.ID, "colours-colour").is_selected() and
                           "colours=colour" in driver.execute_script("return location.search"), 10),
                  "Back does not undo the choice")
            check(driver.find_element(By.ID, "radius").get_attribute("value") == "3.5", "Back loses the radius")
            driver.back()
            check(wait_for(lambda: driver.find_element(By.ID, "radius").get_attribute("value") == "3,5", 10),
                  "a second Back does not give the earlier radius")

            # The versions, the mark, a size in pixels and the print file's options: each
            # changes the preview and the links, and the print file's link gives make's file.
            driver.get(base + "/")
            def preview_changes(act, what):
                before = driver.find_element(By.ID, "preview").get_attribute("src")
                act()
                check(wait_for(lambda: driver.find_element(By.ID, "preview").get_attribute("src") != before, 10),
                      f"the preview does not follow {what}")
            preview_changes(lambda: driver.find_element(By.ID, "colours-white").click(), "the white version")
            check(wait_for(lambda: "dark" in driver.find_element(By.ID, "preview-ground").get_attribute("class"), 10),
                  "the white version is not previewed on a dark ground")
            preview_changes(lambda: driver.find_element(By.ID, "mark").click(), "the mark")
            check("ZEK mark" in driver.find_element(By.ID, "preview").get_attribute("alt"),
                  "the text alternative does not say the mark")
            pixels = driver.find_element(By.ID, "pixels")
            pixels.send_keys("1200x630")
            png_link = driver.find_element(By.CSS_SELECTOR, "a[data-path='/logo.png']")
            check(wait_for(lambda: "pixels=1200x630" in (png_link.get_attribute("href") or "") and
                           "dpi=" not in png_link.get_attribute("href") and
                           driver.find_element(By.CSS_SELECTOR, ".png-size").text == "1200 \u00d7 630 pixels", 10),
                  f"a size in pixels does not reach the PNG's link: {png_link.get_attribute('href')}")
            driver.find_element(By.ID, "spot").click()
            bleed = driver.find_element(By.ID, "bleed")
            bleed.send_keys(Keys.CONTROL, "a")
            bleed.send_keys("3")
            bleed.send_keys(Keys.TAB)
            pdfx = driver.find_element(By.CSS_SELECTOR, "a[data-path='/logo.pdfx']")
            check(wait_for(lambda: all(part in (pdfx.get_attribute("href") or "") for part in
                                       ["colours=white", "mark=1", "spot=1", "bleed=3"]), 10),
                  f"the print file's link does not follow the form: {pdfx.get_attribute('href')}")
            driver.execute_script("arguments[0].focus()", pdfx)
            pdfx.send_keys(Keys.ENTER)
            got = downloaded(downloads, "ZEK-LOGO-CMYK-EN-WHITE-MARK-R5-BLEED3-SPOT.PDF")
            check(got is not None, f"the print file is not downloaded under its name: {os.listdir(downloads)}")
            if got is not None:
                with tempfile.TemporaryDirectory() as folder:
                    subprocess.run([BINARY, "make", "--format=pdfx", "--colours=white", "--mark", "--spot", "--bleed=3"],
                                   cwd=folder, check=True, env={**os.environ, **EPOCH}, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
                    check(got == open(os.path.join(folder, "ZEK-LOGO-CMYK.PDF"), "rb").read(),
                          "the print file downloaded differs from make's")
            # The member's form: the lines posted by the script, their items downloaded under
            # the archive's name; a refused line told beside the form.
            name = driver.find_element(By.ID, "member-name")
            name.send_keys("Åse Næss")
            driver.find_element(By.ID, "member-contact").send_keys("+47 900 00 000")
            submit = driver.find_element(By.CSS_SELECTOR, "#member button[type=submit]")
            submit.click()
            got = downloaded(downloads, "ZEK-LOGO-MEMBER.ZIP")
            check(got is not None and "Åse Næss" in
                  zipfile.ZipFile(io.BytesIO(got)).read("ZEK-LOGO-KIT/member/SIGNATURE.TXT").decode(),
                  f"the member's items are not downloaded: {os.listdir(downloads)}")
            name.clear()
            name.send_keys("Åse 中")
            submit.click()
            check(wait_for(lambda: "U+4E2D" in driver.find_element(By.ID, "member-fault").text, 10),
                  "the refused name is not told beside the form")
            name.clear()
            name.send_keys("Åse")

            if AXE != "-":
                # The dark preview of a white version, the mark, a size in pixels.
                run_axe(driver, open(AXE).read(), "light")
                run_axe(driver, open(AXE).read(), "dark")

            # The one refusal is that of the radius typed wrong on purpose.
            errors = [entry for entry in driver.get_log("browser")
                      if entry.get("level") == "SEVERE" and "radius=abc" not in entry.get("message", "") and
                      "/member.zip" not in entry.get("message", "")]
            check(errors == [], f"console errors: {errors[:3]}")
            failed = [line for line in server.log if re.search(r'" [45]\d\d ', line) and "radius=abc" not in line and
                      "/member.zip" not in line]
            check(failed == [], f"requests of the page failed: {failed}")

            # A phone: no sideways scrolling; while a bad value is typed into the last field,
            # its notice and a preview are in view.
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True})
            driver.get(base + "/?radius=10")
            time.sleep(0.5)
            widths = driver.execute_script(
                "return [document.documentElement.scrollWidth, document.documentElement.clientWidth]")
            check(widths[0] <= widths[1], f"a 360 px phone scrolls sideways: {widths}")
            dpi = driver.find_element(By.ID, "dpi")
            driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", dpi)
            dpi.click()
            dpi.send_keys(Keys.CONTROL, "a")
            dpi.send_keys("5000")
            check(wait_for(lambda: driver.find_element(By.ID, "dpi-note").text != "", 10), "no notice on the phone")
            check(in_view(driver, "#dpi-note"), "the notice of the focused field is out of view at 360 x 740")
            check(in_view(driver, "#mini"), "no preview is in view at 360 x 740")
            # The small preview takes the large one's ground: dark for the versions for dark
            # grounds, as it is given and as it is chosen.
            def grounds():
                return driver.execute_script(
                    "return ['mini', 'preview-ground'].map(id => getComputedStyle(document.getElementById(id)).backgroundColor)")
            driver.get(base + "/?colours=white")
            small, large = grounds()
            check(small == large and large != "rgb(255, 255, 255)", f"the small preview of white is on {small}, not {large}")
            driver.find_element(By.ID, "colours-colour").click()
            check(wait_for(lambda: grounds() == ["rgb(255, 255, 255)"] * 2, 10),
                  f"the small preview of the colours is not on white: {grounds()}")
            driver.find_element(By.ID, "colours-reversed").click()
            check(wait_for(lambda: grounds()[0] == grounds()[1] != "rgb(255, 255, 255)", 10),
                  f"the small preview of the reversed colours is not on the dark ground: {grounds()}")
            driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

            # The preview's bytes, read past the page's policy: what /logo.svg gives.
            driver.execute_cdp_cmd("Page.setBypassCSP", {"enabled": True})
            driver.get(base + "/")
            radius = tab_to_radius(driver)
            radius.send_keys(Keys.CONTROL, "a")
            radius.send_keys("3.5")
            expected = server.get("/logo.svg?language=1&colours=colour&radius=3.5&x=10.5&y=14.5&dpi=300")[2].decode()
            check(wait_for(lambda: preview_svg(driver) == expected, 10),
                  "the preview is not the SVG that /logo.svg gives")
            driver.execute_cdp_cmd("Page.setBypassCSP", {"enabled": False})

            # Without JavaScript, a bad value keeps every other choice as sent.
            driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
            driver.get(base + "/")
            driver.find_element(By.ID, "language-2").click()
            driver.find_element(By.ID, "colours-bw").click()
            x = driver.find_element(By.ID, "x")
            x.send_keys(Keys.CONTROL, "a")
            x.send_keys("8")
            radius = driver.find_element(By.ID, "radius")
            radius.send_keys(Keys.CONTROL, "a")
            radius.send_keys("2cm")
            radius.send_keys(Keys.ENTER)
            check(wait_for(lambda: "radius=2cm" in driver.current_url, 10), "the form is not sent without script")
            check(driver.find_element(By.ID, "language-2").is_selected() and
                  driver.find_element(By.ID, "colours-bw").is_selected() and
                  driver.find_element(By.ID, "x").get_attribute("value") == "8",
                  "without script a bad value loses the other choices")
            check("Radius" in driver.find_element(By.ID, "radius-note").text, "without script the reason is not told")
            driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})

            # The page in Bokmal from Accept-Language, and in English from lang=en.
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.setExtraHTTPHeaders", {"headers": {"Accept-Language": "nb"}})
            driver.get(base + "/")
            check(driver.find_element(By.TAG_NAME, "html").get_attribute("lang") == "nb" and
                  "Last ned" in driver.page_source, "Accept-Language: nb does not give the Bokmal page")
            # The Bokmal page writes a decimal comma and takes its own word for the ground.
            check(driver.find_element(By.ID, "x").get_attribute("value") == "10,5", "the Bokmal page writes 10.5")
            background = driver.find_element(By.ID, "background")
            background.send_keys(Keys.CONTROL, "a")
            background.send_keys("hvit")
            png_link = driver.find_element(By.CSS_SELECTOR, "a[data-path='/logo.png']")
            check(wait_for(lambda: "background=white" in (png_link.get_attribute("href") or ""), 10) and
                  driver.find_element(By.ID, "background-note").text == "",
                  f"the Bokmal page does not take \u201chvit\u201d: {driver.find_element(By.ID, 'background-note').text}")
            background.send_keys(Keys.CONTROL, "a")
            background.send_keys("transparent")
            check(wait_for(lambda: "background=" not in (png_link.get_attribute("href") or "background="), 10),
                  "the ground does not come back to transparent")
            if AXE != "-":
                source = open(AXE).read()
                run_axe(driver, source, "light")
                run_axe(driver, source, "dark")
            driver.get(base + "/?lang=en&radius=abc")
            check(driver.find_element(By.TAG_NAME, "html").get_attribute("lang") == "en", "lang=en is not English")
            driver.execute_cdp_cmd("Network.setExtraHTTPHeaders", {"headers": {}})
            if AXE != "-":
                run_axe(driver, source, "light")
                run_axe(driver, source, "dark")
                driver.get(base + "/")
                run_axe(driver, source, "light")
                run_axe(driver, source, "dark")
            else:
                print("axe-core left out: npm could not fetch it")
        finally:
            driver.quit()
        check(server.stop() == 0, "the server does not exit 0")
    return checked("serve in the browser")


if __name__ == "__main__":
    sys.exit(main())

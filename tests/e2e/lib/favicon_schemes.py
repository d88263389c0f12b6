"""The kit's favicon.svg as headless Chromium shows it in a tab's place: 32 CSS pixels on a
light ground in the light colour scheme and on a dark one in the dark scheme
(prefers-color-scheme, as the browser's own tabs follow it); each picture must read on its
ground (kit_check.py's measure). Prints what is wrong and exits 1; exits 77 with the
reason when the browser cannot start.

usage: favicon_schemes.py FAVICON.SVG"""

import io
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
try:
    from PIL import Image
    from icon_reading import GROUNDS, reads_on
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
except ImportError as e:
    print("SKIP: %s" % e)
    sys.exit(77)

svg = os.path.abspath(sys.argv[1])
faults = []
with tempfile.TemporaryDirectory() as profile:
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
                 "--window-size=400,300", "--force-device-scale-factor=1", "--hide-scrollbars"]:
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    try:
        driver = webdriver.Chrome(service=Service(executable_path="/usr/bin/chromedriver", log_path=os.devnull),
                                  options=options)
    except Exception as e:  # noqa: BLE001 - any failure to start is a reason to skip
        print("SKIP: Chromium does not start: %s" % str(e).splitlines()[0])
        sys.exit(77)
    try:
        for scheme, ground in (("light", GROUNDS["light"]), ("dark", GROUNDS["dark"])):
            driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                                   {"features": [{"name": "prefers-color-scheme", "value": scheme}]})
            page = os.path.join(profile, scheme + ".html")
            with open(page, "w") as f:
                f.write('<!doctype html><body style="margin:0;background:#%02x%02x%02x">'
                        '<img src="file://%s" width="32" height="32" style="display:block"></body>' % (ground + (svg,)))
            driver.get("file://" + page)
            shot = Image.open(io.BytesIO(driver.get_screenshot_as_png())).convert("RGB").crop((0, 0, 32, 32))
            fault = reads_on(shot, ground)
            if fault:
                faults.append("favicon.svg in the %s scheme: %s" % (scheme, fault))
    finally:
        driver.quit()
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)

"""The page's first load in headless Chromium, from a fresh profile each time (so nothing is
cached): the median and the largest of several loads, from the start of the navigation to
its load event. Not a test: it prints its figures.

usage: serve_page_load.py URL [LOADS]"""

import os
import statistics
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

URL = sys.argv[1]
LOADS = int(sys.argv[2]) if len(sys.argv) > 2 else 5
times = []
for _ in range(LOADS):
    with tempfile.TemporaryDirectory() as profile:
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile]:
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver", log_path=os.devnull), options=options)
        try:
            driver.get(URL)
            times.append(driver.execute_script(
                "const t = performance.getEntriesByType('navigation')[0]; return t.loadEventEnd - t.startTime;"))
        finally:
            driver.quit()
print(f"{'page first load in Chromium':46s}  median {statistics.median(times):6.0f} ms  largest {max(times):6.0f} ms"
      f"  ({LOADS} loads)")

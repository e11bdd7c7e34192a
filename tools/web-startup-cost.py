#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Time to interactive of the web page against a blank page, in headless Chromium.

    web-startup-cost.py --page DIR [--pairs 15] [--port 8025] [--warm]

Serves the page folder and a blank page with one deferred script (which marks
the body ready) from 127.0.0.1, and loads them in interleaved pairs, the order
swapped every pair, with the browser's cache and the service worker bypassed,
so that every load fetches and compiles everything, as a first visit does
(--warm: with the browser's cache, as a later visit loads it).
Interactive is the moment the body is marked ready (data-ready="true": for the
page, the core has loaded and the buttons are enabled), in milliseconds since
the navigation began. Prints every pair, then the ratio's median with its range
and quartiles.
"""
import argparse
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser_test  # noqa: E402  (its browser and server)

BLANK = ('<!DOCTYPE html>\n<html lang="pl">\n<head>\n<meta charset="utf-8">\n<title>blank</title>\n'
         '<script src="blank.js" defer></script>\n</head>\n<body>\n</body>\n</html>\n')
# Marks the moment the body is marked ready, whoever marks it.
OBSERVER = """
new MutationObserver(() => {
  if (window.readyAt === undefined && document.body && document.body.dataset.ready === "true")
    window.readyAt = performance.now();
}).observe(document, { subtree: true, attributes: true, attributeFilter: ["data-ready"] });
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True)
    parser.add_argument("--pairs", type=int, default=15)
    parser.add_argument("--port", type=int, default=8025)
    parser.add_argument("--warm", action="store_true")
    args = parser.parse_args()
    if browser_test.webdriver is None or not os.path.exists(browser_test.CHROMIUM):
        print("Skipped: needs chromium, chromium-driver and python3-selenium")
        return 77
    root = tempfile.mkdtemp(prefix="nity-startup-")
    os.symlink(os.path.abspath(args.page), os.path.join(root, "page"))
    os.mkdir(os.path.join(root, "blank"))
    with open(os.path.join(root, "blank", "index.html"), "w", encoding="utf-8") as f:
        f.write(BLANK)
    with open(os.path.join(root, "blank", "blank.js"), "w", encoding="utf-8") as f:
        f.write('document.body.dataset.ready = "true";\n')
    server = browser_test.Server(root, args.port)
    browser = browser_test.Browser("pl-PL", os.path.join(root, "profile"))
    driver = browser.driver
    try:
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": not args.warm})
        driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": OBSERVER})

        def load(name):
            driver.get("about:blank")
            driver.get(f"{server.url}{name}/index.html")
            browser_test.WebDriverWait(driver, 30, poll_frequency=0.01).until(
                lambda d: d.execute_script("return window.readyAt !== undefined"))
            return driver.execute_script("return window.readyAt")

        for name in ("blank", "page"):  # the browser's own first-use costs
            load(name)
        rows = []
        for pair in range(args.pairs):
            order = ("blank", "page") if pair % 2 == 0 else ("page", "blank")
            times = {name: load(name) for name in order}
            rows.append((times["page"], times["blank"]))
            print(f"pair {pair + 1}: page {times['page']:.1f} ms, blank page {times['blank']:.1f} ms, "
                  f"{times['page'] / times['blank']:.2f}x")
    finally:
        browser.quit()
        server.close()
        shutil.rmtree(root, ignore_errors=True)
    ratios = sorted(page / blank for page, blank in rows)
    quartiles = statistics.quantiles(ratios, n=4) if len(ratios) > 1 else ratios * 3
    print(f"page / blank page, time to interactive: median {statistics.median(ratios):.2f}x "
          f"(range {ratios[0]:.2f}-{ratios[-1]:.2f}x, quartiles {quartiles[0]:.2f}-{quartiles[2]:.2f}x, "
          f"{len(ratios)} pairs); medians {statistics.median(p for p, _ in rows):.1f} ms against "
          f"{statistics.median(b for _, b in rows):.1f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())

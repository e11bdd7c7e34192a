#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Time to interactive of the web page against a blank page, in headless Chromium.

    web-startup-cost.py --page DIR [--pairs 15] [--port 8025] [--warm] [--floors]
                        [--throttle CPU,KBPS,LATENCY]

Serves the page folder and a blank page with one deferred script (which marks
the body ready) from 127.0.0.1, and loads them in interleaved pairs, the order
swapped every pair, with the browser's cache and the service worker bypassed,
so that every load fetches and compiles everything, as a first visit does
(--warm: with the browser's cache, as a later visit loads it).
Interactive is the moment the body is marked ready (data-ready="true": for the
page, the core has loaded, a link's inputs are in place and the buttons are
enabled), in milliseconds since the navigation began. Before the next load it
waits for what a page fetches once it is ready (the page's whole core, until
its body's data-whole is no longer "loading"), so that no load shares the
network with the one before it. Prints every pair, then the ratio's median with its range
and quartiles.
--throttle 4,200,150: as a slow phone would load them: the CPU slowed down 4
times, 200 kB/s down and up, 150 ms added to every request (Chromium's own
emulation, for both pages alike).
--floors: loads, in the same rotation, the page's own HTML with its script
replaced by one that only marks the body ready ("html"), and by one that first
lays the page out, as giving the plate list the focus at start does, then marks
it ready ("html+layout"): what the page costs before any of its own work.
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
# The page's own HTML under stand-in scripts (--floors).
FLOORS = {
    "html": 'document.body.dataset.ready = "true";\n',
    "html+layout": 'void document.body.offsetHeight;\ndocument.body.dataset.ready = "true";\n',
}


def floorFolder(root, page, name, script):
    """A folder with the page's files but its script, which is `script`."""
    folder = os.path.join(root, name)
    os.mkdir(folder)
    for entry in os.listdir(page):
        if entry not in ("page.js", "sw.js"):
            os.symlink(os.path.join(page, entry), os.path.join(folder, entry))
    with open(os.path.join(folder, "page.js"), "w", encoding="utf-8") as f:
        f.write(script)


def summary(label, rows):
    ratios = sorted(page / blank for page, blank in rows)
    quartiles = statistics.quantiles(ratios, n=4) if len(ratios) > 1 else ratios * 3
    return (f"{label} / blank page, time to interactive: median {statistics.median(ratios):.2f}x "
            f"(range {ratios[0]:.2f}-{ratios[-1]:.2f}x, quartiles {quartiles[0]:.2f}-{quartiles[2]:.2f}x, "
            f"{len(ratios)} pairs); medians {statistics.median(p for p, _ in rows):.1f} ms "
            f"(range {min(p for p, _ in rows):.1f}-{max(p for p, _ in rows):.1f} ms) against "
            f"{statistics.median(b for _, b in rows):.1f} ms "
            f"(range {min(b for _, b in rows):.1f}-{max(b for _, b in rows):.1f} ms)")


def throttle(text):
    """"4,200,150" -> (4.0, 200.0, 150.0)"""
    parts = text.split(",")
    if len(parts) != 3:
        raise argparse.ArgumentTypeError("give CPU,KBPS,LATENCY, e.g. 4,200,150")
    try:
        values = tuple(float(p) for p in parts)
    except ValueError:
        raise argparse.ArgumentTypeError("give CPU,KBPS,LATENCY as numbers, e.g. 4,200,150") from None
    if values[0] < 1 or values[1] <= 0 or values[2] < 0:
        raise argparse.ArgumentTypeError("the slowdown is 1 or more, the rate above 0, the latency 0 or more")
    return values


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True)
    parser.add_argument("--pairs", type=int, default=15)
    parser.add_argument("--port", type=int, default=8025)
    parser.add_argument("--warm", action="store_true")
    parser.add_argument("--floors", action="store_true")
    parser.add_argument("--throttle", type=throttle, metavar="CPU,KBPS,LATENCY",
                        help="CPU slowdown, kB/s and latency in ms, e.g. 4,200,150")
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
    floors = FLOORS if args.floors else {}
    for name, script in floors.items():
        floorFolder(root, os.path.abspath(args.page), name, script)
    server = browser_test.Server(root, args.port)
    browser = browser_test.Browser("pl-PL", os.path.join(root, "profile"))
    driver = browser.driver
    try:
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": not args.warm})
        driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": OBSERVER})
        if args.throttle:
            cpu, rate, latency = args.throttle
            driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": cpu})
            driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
                "offline": False, "latency": latency, "downloadThroughput": rate * 1000,
                "uploadThroughput": rate * 1000})

        def load(name):
            driver.get("about:blank")
            driver.get(f"{server.url}{name}/index.html")
            browser_test.WebDriverWait(driver, 30, poll_frequency=0.01).until(
                lambda d: d.execute_script("return window.readyAt !== undefined"))
            ready = driver.execute_script("return window.readyAt")
            browser_test.WebDriverWait(driver, 30, poll_frequency=0.01).until(
                lambda d: d.execute_script('return document.body.dataset.whole !== "loading"'))
            return ready

        others = ("page", *floors)
        for name in ("blank", *others):  # the browser's own first-use costs
            load(name)
        rows = {name: [] for name in others}
        for pair in range(args.pairs):
            order = ("blank", *others) if pair % 2 == 0 else (*reversed(others), "blank")
            times = {name: load(name) for name in order}
            for name in others:
                rows[name].append((times[name], times["blank"]))
            print(f"pair {pair + 1}: " + ", ".join(f"{name} {times[name]:.1f} ms" for name in others) +
                  f", blank page {times['blank']:.1f} ms, {times['page'] / times['blank']:.2f}x")
    finally:
        browser.quit()
        server.close()
        shutil.rmtree(root, ignore_errors=True)
    for name in others:
        print(summary(name, rows[name]))
    return 0


if __name__ == "__main__":
    sys.exit(main())

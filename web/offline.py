#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The page for use without a network: installable when served, whole in one file.

    offline.py --page DIR --version 1.0.0 [--zopfli ZOPFLI] [--start-pictures NAME...] [--scripts NAME...]

Reads the finished page folder (index.html and everything it loads, the two
cores nity.wasm and nity-start.wasm with their loaders nity.js and nity-start.js
included) and writes into it:
- manifest.webmanifest: name, icons and colours, so that the served page can be installed;
- page.js: the page's one script, the core's start (core_start.js), the start
  core's loader (nity-start.js) and the page's scripts (--scripts) in that
  order, each of the page's own in a function of its own, so that its
  "use strict" holds; written where they all are (an installed page has page.js
  alone);
- nity-start.wasm.gz and nity.wasm.gz: the start core and the whole core
  gzipped, which the served page fetches (its head preloads the start core,
  the whole one comes once the page is ready, with its loader nity.js) and
  compiles while they stream; packed by zopfli, which writes the same gzip
  format a twentieth smaller than gzip -9 (no time in its header, so the same
  core gives the same bytes);
- core.js: the whole core as base64 and its loader, for index.html opened from
  a disk, which starts on it alone;
- sw.js: the service worker that keeps the page's own files for use offline. Its
  cache is named after the version and a digest of every file, so a new build is
  a new worker: it fills its own cache and drops the older ones;
- nity.html: the page in one file that runs from file:// (styles, pictures
  and the script with core.js inline, the script allowed by its hash in the page's content
  security policy); served, it is kept for use offline like the others.
It also puts into the served pages (index.html, en.html) their style sheets and
the pictures they show at start (--start-pictures, by name without ".png"),
each of which would be a request of its own while the page starts; a picture
shown later (the formulas) stays a file.
"""
import argparse
import base64
import hashlib
import json
import os
import re
import subprocess

ICON_SIZES = (192, 512)
SINGLE = "nity.html"
WORKER = "sw.js"
# The page's one script, joined from the core's start, its loader and the page's scripts.
SCRIPT = "page.js"
CORE_START = ("core_start.js", "nity-start.js")
# The cores beside it (names core_start.js uses): each as it is and gzipped;
# the whole one's loader, and the whole core as base64 with it in a script for
# the page opened from a disk.
CORE = "nity.wasm"
START_CORE = "nity-start.wasm"
CORE_LOADER = "nity.js"
CORE_SCRIPT = "core.js"
# The served pages, and their style sheets, held inline.
SERVED_PAGES = ("index.html", "en.html")
STYLES = ("page.css", "checks_panel.css", "layout.css")
# The manifest's icon, kept as a file also when the pages hold it.
ICON = "hammer.png"

SERVICE_WORKER = """// The page's own files, kept for use without a network; written by offline.py.
"use strict";
const CACHE = %(cache)s;
const FILES = %(files)s;

self.addEventListener("install", (event) => {
  // Fresh from the server, not from the browser's HTTP cache.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("nity-") && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
"""


def read(folder, name):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


def manifest(title, version):
    return json.dumps({
        "name": title,
        "short_name": "nity",
        "description": f"Połączenia nitowe {version}: obliczenia połączeń nitowych blach stalowych",
        "lang": "pl",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "background_color": "#3a6ea5",
        "theme_color": "#0a246a",
        "icons": [{"src": "hammer.png", "sizes": "32x32", "type": "image/png"}] +
                 [{"src": f"hammer-{size}.png", "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any"}
                  for size in ICON_SIZES],
    }, ensure_ascii=False, indent=2) + "\n"


def service_worker(folder, version, held_inline, parts):
    """Every file of the page folder is kept but page.js's parts, the core for a disk and what
    the pages hold inline: the pages load them all (nity.html, served, is one of them)."""
    files = sorted(name for name in os.listdir(folder)
                   if name not in (WORKER, CORE_SCRIPT) + parts + held_inline and not name.startswith("."))
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + read(folder, name))
    cache = f"nity-{version}-{digest.hexdigest()[:16]}"
    return SERVICE_WORKER % {"cache": json.dumps(cache), "files": json.dumps(["./"] + files)}


def core_script(folder):
    """The whole core as base64, as core_start.js takes it, and its loader."""
    return (f'window.nityCoreWasm = "{base64.b64encode(read(folder, CORE)).decode()}";\n' +
            read(folder, CORE_LOADER).decode("utf-8"))


def joined_script(folder, parts):
    start, loader, *scripts = (read(folder, name).decode("utf-8") for name in parts)
    own = lambda script: f"(function () {{\n{script}\n}})();\n"
    return own(start) + loader + "\n" + "".join(own(script) for script in scripts)


def csp_hash(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode() + "'"


def data_uri(folder, name):
    return "data:image/png;base64," + base64.b64encode(read(folder, name)).decode()


def inline(folder, page, pictures):
    """page with its style sheets and the pictures named (all when None) inline."""
    def style(match):
        return f"<style>{read(folder, match.group(1)).decode('utf-8')}</style>"

    def picture(match):
        name = match.group(2)
        if pictures is not None and name[:-len(".png")] not in pictures:
            return match.group(0)
        return match.group(1) + data_uri(folder, name) + match.group(3)

    page = re.sub(r'<link rel="stylesheet" href="([^"]+)">', style, page)
    page = re.sub(r'(<link rel="icon" href=")((?!data:)[^"]+)(">)', picture, page)
    return re.sub(r'(<img [^>]*src=")((?!data:)[^"]+\.png)(")', picture, page)


def single_file(folder):
    page = read(folder, "index.html").decode("utf-8")
    scripts = []
    page = inline(folder, page, None)
    page = re.sub(r'<link rel="manifest"[^>]*>\n', "", page)
    # The script runs at the end of the body, where a deferred one would; it
    # holds the core's WebAssembly, so that nothing is fetched.
    page = re.sub(r'<link rel="preload"[^>]*>\n', "", page)
    sources = [read(folder, name).decode("utf-8") for name in re.findall(r'<script src="([^"]+)" defer></script>', page)]
    sources[0] = core_script(folder) + sources[0]
    for source in sources:
        if "</script" in source.lower():
            raise SystemExit("a script holds </script and cannot stand inline")
        scripts.append(source)
    page = re.sub(r'<script src="[^"]+" defer></script>\n', "", page)
    # The language switch leads to the pages beside it, which a file passed on
    # alone does not have: it is for the served page (app.js hides it elsewhere).
    page = page.replace('<nav id="language"', '<nav id="language" data-served-only', 1)
    page = page.replace('<a href="index.html" lang="pl"', '<a href="nity.html" lang="pl"', 1)
    if re.search(r'(src|href)="(?!data:)[^"#]', re.sub(r'<nav id="language".*?</nav>\n', "", page, flags=re.S)):
        raise SystemExit("the page in one file would still load a file")
    body = "".join(f"<script>{source}</script>\n" for source in scripts)
    page = page.replace("</body>", body + "</body>")
    # The notes open as pages that keep this policy: their inline style is allowed.
    # Served, it keeps itself for use offline as the other pages do: its worker is allowed.
    policy = ("default-src 'none'; script-src " + " ".join(csp_hash(s) for s in scripts) +
              " 'wasm-unsafe-eval'; style-src 'unsafe-inline'; img-src data:; worker-src 'self'")
    page, count = re.subn(r'<meta http-equiv="Content-Security-Policy" content="[^"]*">',
                          f'<meta http-equiv="Content-Security-Policy" content="{policy}">', page)
    if count != 1:
        raise SystemExit("index.html has no content security policy to replace")
    return page


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--start-pictures", nargs="*", default=[])
    parser.add_argument("--scripts", nargs="*", default=[])
    parser.add_argument("--zopfli", default="zopfli", help="the zopfli program (found on PATH when not given)")
    args = parser.parse_args()
    parts = CORE_START + tuple(args.scripts)
    # In place and first, so that every file written here is newer than the pages.
    # The core's file is asked for with the head, while the page and its script come.
    preload = f'<link rel="preload" href="{START_CORE}.gz" as="fetch" crossorigin>\n'
    for name in SERVED_PAGES:
        served = inline(args.page, read(args.page, name).decode("utf-8"), args.start_pictures)
        if preload not in served:
            served = served.replace('<script src="page.js" defer></script>\n',
                                    preload + '<script src="page.js" defer></script>\n', 1)
        with open(os.path.join(args.page, name), "w", encoding="utf-8") as f:
            f.write(served)
    title = re.search(r"<title>([^<]*)</title>", read(args.page, "index.html").decode("utf-8")).group(1)
    # An installed page holds page.js alone, joined already.
    if args.scripts and all(os.path.exists(os.path.join(args.page, name)) for name in parts):
        with open(os.path.join(args.page, SCRIPT), "w", encoding="utf-8") as f:
            f.write(joined_script(args.page, parts))
        with open(os.path.join(args.page, CORE_SCRIPT), "w", encoding="utf-8") as f:
            f.write(core_script(args.page))
        for core in (CORE, START_CORE):
            with open(os.path.join(args.page, f"{core}.gz"), "wb") as f:
                f.write(subprocess.run([args.zopfli, "-c", os.path.join(args.page, core)], check=True,
                                       stdout=subprocess.PIPE).stdout)
    with open(os.path.join(args.page, "manifest.webmanifest"), "w", encoding="utf-8") as f:
        f.write(manifest(title, args.version))
    with open(os.path.join(args.page, WORKER), "w", encoding="utf-8") as f:
        held_inline = STYLES + tuple(f"{name}.png" for name in args.start_pictures if f"{name}.png" != ICON)
        f.write(service_worker(args.page, args.version, held_inline, parts))
    with open(os.path.join(args.page, SINGLE), "w", encoding="utf-8") as f:
        f.write(single_file(args.page))


if __name__ == "__main__":
    main()

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The web page's time to interactive against a blank page with one deferred
# script, in headless Chromium: tools/web-startup-cost.sh [--pairs N] [--warm] [--floors]
# [--throttle CPU,KBPS,LATENCY]
# (builds the page into build/web first; tools/web-startup-cost.py measures).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/web-build.sh build/wasm build/web >/dev/null
exec /usr/bin/python3 tools/web-startup-cost.py --page build/web "$@"

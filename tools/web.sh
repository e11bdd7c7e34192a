#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The calculator as a web page: builds the core to WebAssembly and writes the
# static page into build/web/. With --serve it then serves the page on
# http://127.0.0.1:PORT/ (--port N, default 8000) until stopped.
set -euo pipefail
cd "$(dirname "$0")/.."

serve=false
port=8000
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=true ;;
    --port) port=${2:?--port needs a number}; shift ;;
    --port=*) port=${1#--port=} ;;
    *) echo "usage: tools/web.sh [--serve] [--port N]" >&2; exit 2 ;;
  esac
  shift
done

bash tools/install-deps.sh web

bash tools/web-build.sh build/wasm build/web
if $serve; then
  echo "Serving http://127.0.0.1:$port/ (Ctrl+C stops)"
  exec python3 -m http.server --bind 127.0.0.1 --directory build/web "$port"
fi

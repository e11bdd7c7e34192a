#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web page with Emscripten: tools/web-build.sh BUILD_DIR PAGE_DIR
# (the WebAssembly build in BUILD_DIR, the finished page in PAGE_DIR), or
# only one target of that build: tools/web-build.sh BUILD_DIR --target TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?build directory}
out=${2:?page directory or --target}
# Debian's emcc finds its node modules there, whichever node is first on PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S . -B "$build" -DNITY_WEB=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
if [ "$out" = --target ]; then
  exec cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "${3:?target}"
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}"
rm -rf "$out"
cmake --install "$build" --prefix "$out" >/dev/null
echo "The page is in $out"

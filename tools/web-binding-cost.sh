#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One calculation through the page's WebAssembly binding beside the same loop
# natively, measured in one run: tools/web-binding-cost.sh [PAIRS]
# (bench/web_binding_cost.js; the native twin is bench/web_binding_native.cpp).
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-$(nproc)}" --target web-binding-native >/dev/null
bash tools/web-build.sh build/wasm --target nity-node >/dev/null
node bench/web_binding_cost.js build/wasm/web/nity-node.js build/release/bench/web-binding-native "${1:-15}"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package of the program and the calculator into build/package/
# and prints its path as the last line (JOBS: parallel build jobs, default all cores).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh --package
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-$(nproc)}"
rm -f build/package/nity_*.deb
(cd build/release && cpack -G DEB) >&2
deb=$(ls build/package/nity_*.deb)
echo "$PWD/$deb"

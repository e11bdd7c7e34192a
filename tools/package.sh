#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package of the program and the calculator into build/package/
# and prints its path as the last line. Installs only what building and packaging
# need (tools/packages.txt: package) and builds no test: the run preset's build.
# JOBS: parallel build jobs (default: the number of processors).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh package
cmake --preset run >/dev/null
cmake --build --preset run -j "${JOBS:-$(nproc)}"
rm -f build/package/nity_*.deb
(cd build/run && cpack -G DEB) >&2
deb=$(ls build/package/nity_*.deb)
echo "$PWD/$deb"

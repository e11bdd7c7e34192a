#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program and starts it: only the window, without tests or benchmarks,
# so only the packages for that are installed (tools/packages.txt: run).
# JOBS: parallel build jobs (default: the number of processors).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh run
cmake --preset run
cmake --build --preset run -j "${JOBS:-$(nproc)}" --target nity
exec build/run/ui/nity

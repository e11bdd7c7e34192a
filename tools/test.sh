#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything and runs every test: the full build, then again under sanitizers.
# JOBS: parallel build and test jobs (default: the number of processors).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
jobs=${JOBS:-$(nproc)}

cmake --preset release
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

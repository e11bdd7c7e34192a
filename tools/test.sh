#!/usr/bin/env bash
# Builds everything and runs every test: the full build, then again under sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh --screenshots  # Xvfb and openbox for the window test on an X server
jobs=$(nproc)

cmake --preset release
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"
